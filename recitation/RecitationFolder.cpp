/*
 * Looks up verse files in a recitation folder by their six-digit names, trying the three
 * extensions in order, and counts which verses have a file that passes an audio check and which
 * have only files that fail it.
 */
#include "RecitationFolder.h"

#include "AudioFileCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

RecitationFolder::RecitationFolder(QString path) : path_(std::move(path)) {}

bool RecitationFolder::exists() const {
    return !path_.isEmpty() && QFileInfo(path_).isDir();
}

const QStringList& RecitationFolder::extensions() {
    static const QStringList kinds{QStringLiteral("mp3"), QStringLiteral("ogg"),
                                   QStringLiteral("opus")};
    return kinds;
}

QString RecitationFolder::baseName(const VerseRef& verse) {
    // Sura and verse each padded to three digits: 2:255 gives 002255.
    return QStringLiteral("%1%2")
        .arg(verse.sura, 3, 10, QLatin1Char('0'))
        .arg(verse.verse, 3, 10, QLatin1Char('0'));
}

RecitationFolder::VerseFile RecitationFolder::find(const VerseRef& verse) const {
    if (path_.isEmpty())
        return {};
    const QDir dir(path_);
    // The first file that exists but fails the check is kept in case no later extension passes; an
    // empty path means none exists.
    VerseFile unplayable;
    for (const QString& extension : extensions()) {
        const QFileInfo file(dir.filePath(baseName(verse) + QLatin1Char('.') + extension));
        if (!file.isFile())
            continue;
        if (file.size() > 0 && AudioFileCheck::looksLikeAudio(file.absoluteFilePath()))
            return {file.absoluteFilePath(), true};
        if (unplayable.path.isEmpty())
            unplayable.path = file.absoluteFilePath();
    }
    return unplayable;
}

RecitationFolder::Count
RecitationFolder::count(const std::function<int(int sura)>& verseCount) const {
    if (!exists())
        return {};
    QStringList patterns;
    for (const QString& extension : extensions())
        patterns << QStringLiteral("??????.") + extension;
    QSet<int> playable;
    QSet<int> unplayable;
    const QFileInfoList files =
        QDir(path_).entryInfoList(patterns, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        bool suraOk = false;
        bool verseOk = false;
        const int sura = name.left(3).toInt(&suraOk);
        const int verse = name.mid(3, 3).toInt(&verseOk);
        // The pattern's six characters need not be digits or a real verse: names out of the sura
        // range or past the given verse count are passed over.
        if (!suraOk || !verseOk || sura < 1 || sura > 114 || verse < 1 || verse > verseCount(sura))
            continue;
        // Unique while the verse stays under 1000, as three digits keep it: 2:255 gives 2255.
        const int key = sura * 1000 + verse;
        // The size is known from the listing: an empty file is not opened.
        if (file.size() > 0 && AudioFileCheck::looksLikeAudio(file.filePath()))
            playable.insert(key);
        else
            unplayable.insert(key);
    }
    // A verse with both a good and a bad file counts only as playable.
    for (const int key : std::as_const(playable))
        unplayable.remove(key);
    return {int(playable.size()), int(unplayable.size())};
}
