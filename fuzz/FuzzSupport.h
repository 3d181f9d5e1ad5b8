#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target needs around the code it drives: a Qt Core
// application without its chatter, a file to hand the input to a reader
// that only takes paths, and one way to report a finding.
namespace FuzzSupport {

// Once, from LLVMFuzzerInitialize: the application object (timers and
// files want one) and a message handler that keeps quiet about warnings
// but still aborts on a fatal message or a failed Qt assertion.
void initialize(int *argc, char ***argv);

// The input of this run, as bytes; kept for the report of a finding.
QByteArray input(const uint8_t *data, size_t size);

// The input written to a file of a temporary folder of this process, with
// the given name; the same file is rewritten for every input.
QString inputFile(const QByteArray &bytes, const QString &name);

// A broken invariant, of a kind (a fixed text) and with its details: says
// so and aborts, so that libFuzzer keeps the input. With
// KORDEL_FUZZ_REPORT_ONLY=1 in the environment it only prints it, the first
// time its kind comes up, with the input saved as finding-<target>-<sha1>
// in the folder KORDEL_FUZZ_REPORT_DIR (the working folder without it) and
// a line "<kind> TAB <file name>" added to findings.txt there, and
// the run goes on: for exploring past a fault that is known and not fixed
// yet. With KORDEL_FUZZ_KIND=<text> only the kinds that hold the text
// count, the others pass unseen: for minimizing the input of one kind
// (libFuzzer's -minimize_crash=1). Callers go on safely after it.
void finding(const char *target, const QString &kind, const QString &details);

// The fuzzing itself cannot go on (a file it cannot write): ends the run.
[[noreturn]] void broken(const QString &what);

} // namespace FuzzSupport
