#pragma once

#include "link/PortError.h"

struct LanguageTexts;

// The text shown for a port failure: the error's own text with a full stop
// appended unless it has one; for a port that is refused, a short hint of
// the usual causes on Linux below it.
QString portErrorMessage(const PortError &error, const LanguageTexts &texts);
QString withFullStop(const QString &text);
