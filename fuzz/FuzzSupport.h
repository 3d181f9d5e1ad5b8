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

QByteArray bytes(const uint8_t *data, size_t size);

// The input written to a file of a temporary folder of this process, with
// the given name; the same file is rewritten for every input.
QString inputFile(const QByteArray &bytes, const QString &name);

// A broken invariant: says which and aborts, so libFuzzer keeps the input.
[[noreturn]] void finding(const char *target, const QString &what);

} // namespace FuzzSupport
