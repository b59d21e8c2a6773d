// The run sequence: start-up, the per-file loop, the project stage, completion.
#pragma once

namespace kdl {

struct GlobalData;

/// Runs the program; returns the exit status (0..255).
int run(int argc, char** argv);

/// The run from its report header to its exit status, for a record whose
/// settings are read and whose options are parsed (the fuzz targets start
/// here).
int run_after_options(GlobalData& G);

}  // namespace kdl
