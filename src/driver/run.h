// The run sequence: start-up, the per-file loop, the project stage, completion.
#pragma once

namespace kdl {

/// Runs the program; returns the exit status (0..255).
int run(int argc, char** argv);

}  // namespace kdl
