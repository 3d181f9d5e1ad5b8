#pragma once

#include <QString>

// Plays a WAV file to its end. Returns at once when the file is missing or
// there is no audio output, and in any case after `limitMs`, so that a
// sound can never hold the program up.
namespace SavedSound {

void playToEnd(const QString &path, int limitMs = 15000);

} // namespace SavedSound
