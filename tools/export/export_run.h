#pragma once
// One run of the exporter: read or import the object, place and turn it, write the chosen
// output.
#include <span>
#include <string>

#include "output/export_write.h"
#include "tools/export/export_options.h"

struct WireObject;

// Runs the exporter on the arguments after the program name, with the makers of the outputs
// as WriteExport takes them.
ExportOutcome RunExport(std::span<const std::string> args, const PngRenderer& png,
                        const ThumbnailRenderer& thumbnail = {}, const MeshWriter& mesh = {});

// Turns the object by RotationStep about each axis named in `steps`, in order.
void ApplyRotationSteps(WireObject& object, std::string_view steps);
