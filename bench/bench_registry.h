#pragma once
// Each benchmark file registers its benchmarks here, in the order of the table.

void RegisterFileBenchmarks();   // load, save
void RegisterDrawBenchmarks();   // draw, rotate
void RegisterThumbnailBenchmarks();  // thumbnail
void RegisterStartBenchmarks();  // start
void RegisterInterchangeBenchmarks();  // import, export
void RegisterSimplifyBenchmarks();  // pairing, simplify, import-simplify
void RegisterConvertBenchmarks();  // convert-stl, convert-obj, convert-svg
void RegisterUndoBenchmarks();   // undo
void RegisterVisibilityBenchmarks();  // visibility, visibility-part, rotate-removed
