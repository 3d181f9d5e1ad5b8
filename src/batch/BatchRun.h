#pragma once

struct CommandLineOptions;

// The command line's second face: a batch run reads or writes a row of gates
// with no window shown and no display needed.
//
// The run starts the program once per port, as a gate job (--gate-job), so
// that the gates go at the same time, each with its own window built
// offscreen and never shown: the same handlers, rules, chains and files as
// when a technician clicks. The run reads a FILE to write once and hands it
// to every job; it prints one result line per gate as it ends, the progress
// on a terminal's standard error, and exits with 0 when every gate succeeded,
// 1 when any failed, 2 for bad usage or a FILE it cannot read.
namespace BatchRun {

constexpr int AllOk = 0;
constexpr int SomeFailed = 1;
constexpr int UsageError = 2;

// The run over every port.
int run(int argc, char *argv[], const CommandLineOptions &options);

// One gate: reads a FILE to write from standard input, drives the window
// and prints its progress and result as JSON lines on standard output.
int runGateJob(int argc, char *argv[], const CommandLineOptions &options);

} // namespace BatchRun
