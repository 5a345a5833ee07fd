#pragma once
// One run of the exporter: read or import the object, place and turn it, write the chosen
// output.
#include <span>
#include <string>

#include "output/export_write.h"
#include "tools/export/export_options.h"

struct WireObject;

// Runs the exporter on the arguments after the program name, with the makers of the outputs
// as WriteExport takes them. `prepareMeshWriter`, when given, is called before a 3D input is
// read for a 3D output.
ExportOutcome RunExport(std::span<const std::string> args, const PngRenderer& png,
                        const ThumbnailRenderer& thumbnail = {}, const MeshWriter& mesh = {},
                        void (*prepareMeshWriter)() = nullptr);

// Turns the object by RotationStep about each axis named in `steps`, in order.
void ApplyRotationSteps(WireObject& object, std::string_view steps);
