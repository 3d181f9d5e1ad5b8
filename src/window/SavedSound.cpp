/*
 * Blocks the caller in a local event loop, with user input held back, while a QSoundEffect plays a
 * local file. The wait ends when playback stops after having started, when the effect reports an
 * error, or when a single-shot timer of limitMs fires.
 */
#include "window/SavedSound.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace SavedSound {

void playToEnd(const QString &path, int limitMs)
{
    const QFileInfo file(path);
    if (!file.isFile() || QMediaDevices::audioOutputs().isEmpty())
        return;

    QSoundEffect effect;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    bool started = false;
    // Only a stop that follows a start ends the wait, so a change to not playing before playback
    // has begun is ignored.
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (effect.isPlaying())
            started = true;
        else if (started)
            loop.quit();
    });
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error)
            loop.quit();
    });
    effect.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    effect.play();
    // An error reported already during play() would have reached its handler before exec(), when
    // quit() has no effect, so the loop would otherwise wait out the whole limit.
    if (effect.status() == QSoundEffect::Error)
        return;
    limit.start(limitMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace SavedSound
