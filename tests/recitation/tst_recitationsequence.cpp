/*
 * Unit tests, run without a GUI, for the order in which a recitation sequence hands out its steps,
 * for recitation options and folder lists stored in and read back from settings, and for how a
 * recitation folder counts and finds verse files and how the audio check judges a file's first
 * bytes. The order cases are table-driven: each row gives options, whether a basmala file exists,
 * a start verse and the expected steps as text. playOrder builds that text by calling next() until
 * nothing is left or a limit is reached. Settings cases open a FreshSettings before the Settings
 * they use, and folder cases write small files into a temporary directory through writeFile.
 */
#include "AudioFileCheck.h"
#include "RecitationFolder.h"
#include "RecitationFolders.h"
#include "RecitationSequence.h"
#include "Settings.h"
#include "support/FreshSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Registered so that these types can serve as QTest data columns and be fetched with QFETCH.
Q_DECLARE_METATYPE(RecitationOptions)
Q_DECLARE_METATYPE(VerseRef)

namespace {

// The suras the cases walk through, with their real lengths.
int verseCount(int sura) {
    switch (sura) {
    case 1:
        return 7;
    case 2:
        return 286;
    case 8:
        return 75;
    case 9:
        return 129;
    case 112:
        return 4;
    case 113:
        return 5;
    case 114:
        return 6;
    // Any sura not listed counts as five verses, which is enough for the cases that only pass
    // through such a sura.
    default:
        return 5;
    }
}

// The order as text: "B2" the basmala opening sura 2, "2:1" a verse, a
// leading "~" a step after the pause.  At most `limit` steps.
QString playOrder(RecitationSequence& sequence, int limit = 40) {
    QStringList steps;
    // The limit stops an order that never ends, such as a range repeated without end, which would
    // otherwise loop here forever.
    while (steps.size() < limit) {
        const auto step = sequence.next();
        if (!step)
            break;
        QString text = step->basmala
                           ? QStringLiteral("B%1").arg(step->verse.sura)
                           : QStringLiteral("%1:%2").arg(step->verse.sura).arg(step->verse.verse);
        // A step with afterPause set gets a leading "~". For example, the second hearing of 112:3
        // with two repeats comes out as "~112:3".
        steps << (step->afterPause ? QStringLiteral("~") + text : text);
    }
    return steps.join(QLatin1Char(' '));
}

// Builds options with the range switched on. A `times` of 0 makes the range repeat without end, as
// the "range without end keeps going" row shows.
RecitationOptions repeatRange(VerseRef from, VerseRef to, int times, int repeats = 1) {
    RecitationOptions options;
    options.rangeOn = true;
    options.rangeFrom = from;
    options.rangeTo = to;
    options.rangeTimes = times;
    options.repeats = repeats;
    return options;
}

} // namespace

// The order of a recitation (basmala, repeats, ranges, continuation), the
// stored options and folders, the count of a folder's verses and which
// files look like audio.
class TestRecitationSequence : public QObject {
    Q_OBJECT

private slots:
    void order_data() {
        QTest::addColumn<RecitationOptions>("options");
        QTest::addColumn<bool>("hasBasmala");
        QTest::addColumn<VerseRef>("start");
        QTest::addColumn<QString>("expected");

        RecitationOptions plain;
        RecitationOptions onward;
        onward.nextSura = true;
        RecitationOptions twice;
        twice.repeats = 2;

        // hasBasmala is true, yet no "B1" step appears, because sura 1's own first verse is the
        // basmala.
        QTest::newRow("sura 1: its verse 1 is the basmala, none before it")
            << plain << true << VerseRef{1, 1} << "1:1 1:2 1:3 1:4 1:5 1:6 1:7";
        QTest::newRow("sura 112 opens with the basmala")
            << plain << true << VerseRef{112, 1} << "B112 112:1 112:2 112:3 112:4";
        QTest::newRow("no basmala file: none played")
            << plain << false << VerseRef{112, 1} << "112:1 112:2 112:3 112:4";
        QTest::newRow("sura 9 has no basmala")
            << plain << true << VerseRef{9, 1} << "9:1 9:2 9:3 9:4 9:5 ...";
        QTest::newRow("mid-sura start: no basmala")
            << plain << true << VerseRef{113, 4} << "113:4 113:5";
        QTest::newRow("next sura: basmala between")
            << onward << true << VerseRef{1, 6} << "1:6 1:7 B2 2:1 2:2 2:3 2:4 2:5 ...";
        // Going on from 8:75 into sura 9 inserts no basmala step, even though a basmala file
        // exists.
        QTest::newRow("next sura into 9: no basmala")
            << onward << true << VerseRef{8, 75} << "8:75 9:1 9:2 ...";
        QTest::newRow("next sura ends with 114")
            << onward << true << VerseRef{114, 5} << "114:5 114:6";
        QTest::newRow("each verse twice, the pause before the repeat")
            << twice << true << VerseRef{112, 3} << "112:3 ~112:3 112:4 ~112:4";
        QTest::newRow("repeats do not repeat the basmala")
            << twice << true << VerseRef{112, 1}
            << "B112 112:1 ~112:1 112:2 ~112:2 112:3 "
               "~112:3 112:4 ~112:4";
        QTest::newRow("range twice") << repeatRange({113, 2}, {113, 3}, 2) << true
                                     << VerseRef{113, 2} << "113:2 113:3 ~113:2 113:3";
        QTest::newRow("range starts at its first verse from outside it")
            << repeatRange({113, 2}, {113, 3}, 1) << true << VerseRef{1, 1} << "113:2 113:3";
        // The start 113:3 lies inside the range 113:1–113:3. The first pass is only 113:3. The
        // second pass begins at the range's first verse, and because that is verse 1 of a sura it
        // opens with the basmala, marked as coming after the pause.
        QTest::newRow("range from inside it: the first pass starts there")
            << repeatRange({113, 1}, {113, 3}, 2) << true << VerseRef{113, 3}
            << "113:3 ~B113 113:1 113:2 113:3";
        QTest::newRow("range across suras, with the basmala of the next")
            << repeatRange({113, 5}, {114, 1}, 1) << true << VerseRef{113, 5} << "113:5 B114 114:1";
        // Eight steps: 2 verses × 2 repeats × 2 passes. The second pass's first step is also
        // marked "~", because it follows the end of the first pass. With hasBasmala false, no
        // basmala appears.
        QTest::newRow("range with repeats")
            << repeatRange({112, 2}, {112, 3}, 2, 2) << false << VerseRef{112, 2}
            << "112:2 ~112:2 112:3 ~112:3 ~112:2 ~112:2 112:3 ~112:3";
        // Times 0 repeats the range without end. The trailing "..." makes the test check that
        // next() still returns a step after the listed ones.
        QTest::newRow("range without end keeps going")
            << repeatRange({114, 5}, {114, 6}, 0) << true << VerseRef{114, 5}
            << "114:5 114:6 ~114:5 114:6 ~114:5 114:6 ~114:5 114:6 ...";
        // The range end 112:9 lies past sura 112's fourth verse, so each pass stops at 112:4.
        QTest::newRow("range ending past the sura's last verse ends at it")
            << repeatRange({112, 3}, {112, 9}, 2) << true << VerseRef{112, 3}
            << "112:3 112:4 ~112:3 112:4";
        RecitationOptions backwards = repeatRange({114, 6}, {114, 5}, 1);
        // The reversed range is ignored, so the recitation plays plainly from 114:4 to the end of
        // the sura.
        QTest::newRow("a range ending before it starts is no range")
            << backwards << true << VerseRef{114, 4} << "114:4 114:5 114:6";
    }
    void order() {
        QFETCH(RecitationOptions, options);
        QFETCH(bool, hasBasmala);
        QFETCH(VerseRef, start);
        QFETCH(QString, expected);
        // "..." at the end: the order goes on after the steps listed.
        const bool goesOn = expected.endsWith(QStringLiteral(" ..."));
        if (goesOn)
            expected.chop(4);
        RecitationSequence sequence(options, verseCount, hasBasmala);
        sequence.start(start);
        // The number of listed steps is the number of spaces plus one. For "114:5 114:6" that is
        // 2, so exactly two steps are taken before the check below.
        QCOMPARE(playOrder(sequence, int(expected.count(QLatin1Char(' '))) + 1), expected);
        // One more next() must return a step only when the row ended in "...". Otherwise the
        // sequence must already be exhausted.
        QCOMPARE(sequence.next().has_value(), goesOn);
    }

    // Next and Previous: within the sura, across suras only when playback
    // goes on across them, held at the ends.
    void stepping() {
        RecitationOptions options;
        RecitationSequence within(options, verseCount, true);
        // Without nextSura, stepping is clamped to the current sura: 1:7 forward and 2:1 backward
        // stay where they are.
        QCOMPARE(within.stepped({2, 5}, 1), (VerseRef{2, 6}));
        QCOMPARE(within.stepped({1, 7}, 1), (VerseRef{1, 7}));
        QCOMPARE(within.stepped({2, 1}, -1), (VerseRef{2, 1}));
        options.nextSura = true;
        RecitationSequence across(options, verseCount, true);
        // With nextSura, a step crosses sura bounds in both directions, but it still stops at the
        // first and last verses of the whole.
        QCOMPARE(across.stepped({1, 7}, 1), (VerseRef{2, 1}));
        QCOMPARE(across.stepped({2, 1}, -1), (VerseRef{1, 7}));
        QCOMPARE(across.stepped({114, 6}, 1), (VerseRef{114, 6}));
        QCOMPARE(across.stepped({1, 1}, -1), (VerseRef{1, 1}));
        // A step lands without the basmala: the verse asked for plays first.
        across.start({2, 1}, false);
        // Compare the order case starting at 112:1, where the same kind of start with a basmala
        // file yields "B112" first.
        QCOMPARE(playOrder(across, 2), QStringLiteral("2:1 2:2"));
    }

    void options_stored() {
        FreshSettings fresh;
        Settings settings;
        // With nothing stored, reading gives the default-constructed options. The values below are
        // then stored and must round-trip unchanged.
        QCOMPARE(RecitationOptions::read(settings), RecitationOptions());
        RecitationOptions options = repeatRange({2, 255}, {2, 257}, 0, 3);
        options.pauseSeconds = 4;
        options.nextSura = true;
        options.store(settings);
        QCOMPARE(RecitationOptions::read(settings), options);
    }

    // Hand-edited values read as the nearest allowed ones; a damaged range
    // is switched off instead of playing something else.
    void options_outOfRange_data() {
        QTest::addColumn<QString>("repeats");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("readRepeats");
        QTest::addColumn<int>("readPause");
        QTest::addColumn<bool>("rangeOn");
        // Repeats are read back clamped to at most 10 and the pause to at most 10. Below, the
        // lower bounds are 1 for repeats and 0 for the pause.
        QTest::newRow("too many") << "50"
                                  << "99"
                                  << "2:1"
                                  << "2:5" << 10 << 10 << true;
        QTest::newRow("too few") << "0"
                                 << "-3"
                                 << "2:1"
                                 << "2:5" << 1 << 0 << true;
        // Text that is not a number reads as the lower bound: "x" repeats as 1 and an empty pause
        // as 0.
        QTest::newRow("not numbers") << "x"
                                     << ""
                                     << "2:1"
                                     << "2:5" << 1 << 0 << true;
        QTest::newRow("range reversed") << "2"
                                        << "1"
                                        << "2:5"
                                        << "2:1" << 2 << 1 << false;
        // A from value with no verse part, together with a to value naming sura 115, switches the
        // range off.
        QTest::newRow("range damaged") << "2"
                                       << "1"
                                       << "2"
                                       << "115:1" << 2 << 1 << false;
    }
    void options_outOfRange() {
        QFETCH(QString, repeats);
        QFETCH(QString, pause);
        QFETCH(QString, from);
        QFETCH(QString, to);
        FreshSettings fresh;
        Settings settings;
        // Each value is saved as raw text, as a hand-edited settings file would hold it, so that
        // read() has to parse and check it.
        settings.save(Setting::RecitationRepeats, repeats);
        settings.save(Setting::RecitationPause, pause);
        settings.save(Setting::RecitationRangeOn, QStringLiteral("1"));
        settings.save(Setting::RecitationRangeFrom, from);
        settings.save(Setting::RecitationRangeTo, to);
        const RecitationOptions read = RecitationOptions::read(settings);
        QTEST(read.repeats, "readRepeats");
        QTEST(read.pauseSeconds, "readPause");
        QTEST(read.rangeOn, "rangeOn");
    }

    // Several folders, one chosen; removing one leaves no stale entry
    // behind and keeps the choice on the same folder.
    void folders_stored() {
        FreshSettings fresh;
        Settings settings;
        // With no folders stored, the chosen path is an empty string.
        QCOMPARE(RecitationFolders::chosenPath(settings), QString());
        const QList<NamedFolder> three{{QStringLiteral("A"), QStringLiteral("/a")},
                                       {QStringLiteral("B"), QStringLiteral("/b")},
                                       {QStringLiteral("C"), QStringLiteral("/c")}};
        // The chosen index counts from 1, so index 3 picks "/c".
        RecitationFolders::store(settings, three, 3);
        QCOMPARE(RecitationFolders::read(settings), three);
        QCOMPARE(RecitationFolders::chosenPath(settings), QStringLiteral("/c"));

        // After "/b" is removed, "/c" is second in the list, and index 2 keeps it chosen.
        RecitationFolders::store(settings, {three.at(0), three.at(2)}, 2);
        QCOMPARE(RecitationFolders::read(settings), (QList<NamedFolder>{three.at(0), three.at(2)}));
        QCOMPARE(RecitationFolders::chosenPath(settings), QStringLiteral("/c"));

        settings.save(Setting::RecitationChosen, QStringLiteral("7"));
        // A stored index beyond the list reads as 0.
        QCOMPARE(RecitationFolders::chosen(settings), 0);
    }

    // The count shown for a folder: each verse of the Qur'an once, whatever
    // its kind of file; other names and verses that do not exist are not
    // counted.
    void folder_counted() {
        QTemporaryDir dir;
        // Only 001001, 001002 (mp3 and ogg counted once), 001007.opus and 002286.mp3 count, which
        // makes 4. The file 001008 is past sura 1's seven verses, and suras 0 and 115 do not
        // exist. "2001" lacks six digits, ".wav" is neither counted nor found for 2:1, and the
        // rest are not verse names.
        const QStringList names{"001001.mp3", "001002.mp3", "001002.ogg", "001007.opus",
                                "001008.mp3", "115001.mp3", "000001.mp3", "002286.mp3",
                                "2001.mp3",   "002001.wav", "notes.txt",  "00200a.mp3"};
        for (const QString& name : names)
            QVERIFY(writeFile(dir.filePath(name), "ID3\x04"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("001003.mp3"))); // a folder, not a file
        const RecitationFolder folder(dir.path());
        QVERIFY(folder.exists());
        QCOMPARE(folder.count(verseCount).playable, 4);
        QCOMPARE(folder.count(verseCount).unplayable, 0);
        // When both an mp3 and an ogg exist for 1:2 and both are playable, the mp3 is the one
        // returned.
        QCOMPARE(QFileInfo(folder.fileFor({1, 2})).fileName(), QStringLiteral("001002.mp3"));
        QCOMPARE(QFileInfo(folder.fileFor({1, 7})).fileName(), QStringLiteral("001007.opus"));
        QCOMPARE(folder.fileFor({1, 3}), QString());
        QCOMPARE(folder.fileFor({2, 1}), QString());

        const RecitationFolder gone(dir.filePath(QStringLiteral("gone")));
        QVERIFY(!gone.exists());
        QCOMPARE(gone.count(verseCount).playable, 0);
        // A folder made without a path does not exist.
        QVERIFY(!RecitationFolder().exists());
    }

    // Only files that can play count as present, and are the ones found for
    // a verse: an empty file or a page saved in place of the audio is
    // counted apart, and an Ogg beside an empty MP3 is the verse's file.
    void folder_countsPlayableFiles() {
        QTemporaryDir dir;
        const QList<std::pair<const char*, QByteArray>> files{
            {"001001.mp3", "ID3\x03"},
            {"001002.mp3", ""},
            {"001003.mp3", "<!DOCTYPE html>"},
            {"001004.mp3", ""},
            {"001004.ogg", "OggS\0\x02"},
            {"001005.mp3", "\xFF\xFB\x90\x64"},
            {"001006.opus", QByteArray(64, '\0')},
        };
        for (const auto& [name, bytes] : files)
            QVERIFY(writeFile(dir.filePath(QString::fromLatin1(name)), bytes));
        const RecitationFolder folder(dir.path());
        // The playable files are the ID3 file, the ogg standing in for the empty 001004.mp3, and
        // the frame-sync file. Verse 4 counts once, because its ogg is playable.
        QCOMPARE(folder.count(verseCount).playable, 3);   // 1, 4, 5
        QCOMPARE(folder.count(verseCount).unplayable, 3); // 2, 3, 6
        // The empty mp3 is passed over in favour of the playable ogg beside it.
        QCOMPARE(QFileInfo(folder.fileFor({1, 4})).fileName(), QStringLiteral("001004.ogg"));
        // find() still returns the path of a file that cannot play, with playable false, so a
        // caller can report that file by name.
        const RecitationFolder::VerseFile empty = folder.find({1, 2});
        QCOMPARE(QFileInfo(empty.path).fileName(), QStringLiteral("001002.mp3"));
        QVERIFY(!empty.playable);
        QVERIFY(folder.find({1, 5}).playable);
    }

    // The first bytes of the formats a recitation comes in, and of what
    // stands in a folder by mistake.
    void audioRecognised_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("audio");
        QTest::newRow("mp3 with ID3 tag") << QByteArray("ID3\x04\0\0\0\0\0\0", 10) << true;
        QTest::newRow("mp3 frame") << QByteArray("\xFF\xFB\x90\x64\0\0", 6) << true;
        QTest::newRow("mp3 frame, MPEG 2") << QByteArray("\xFF\xF3\x48\xC4", 4) << true;
        QTest::newRow("aac adts") << QByteArray("\xFF\xF1\x50\x80", 4) << true;
        QTest::newRow("wave") << QByteArray("RIFF\x24\x08\0\0WAVE", 12) << true;
        QTest::newRow("ogg") << QByteArray("OggS\0\x02\0\0", 8) << true;
        QTest::newRow("flac") << QByteArray("fLaC\0\0\0\x22", 8) << true;
        QTest::newRow("m4a") << QByteArray("\0\0\0\x20"
                                           "ftypM4A ",
                                           12)
                             << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("zeros") << QByteArray(12, '\0') << false;
        QTest::newRow("html") << QByteArray("<html><head>") << false;
        QTest::newRow("text") << QByteArray("verse 2:255\n") << false;
        QTest::newRow("avi in RIFF") << QByteArray("RIFF\x24\x08\0\0AVI ", 12) << false;
        // Too few bytes to hold a whole tag name are not taken for audio.
        QTest::newRow("cut short") << QByteArray("ID") << false;
        QTest::newRow("one byte of sync") << QByteArray("\xFF") << false;
        QTest::newRow("0xFF then no sync") << QByteArray("\xFF\xD8\xFF\xE0", 4) << false;
    }
    void audioRecognised() {
        QFETCH(QByteArray, head);
        QFETCH(bool, audio);
        // The head is checked twice: once as bytes in memory, and once as a file with the ".mp3"
        // name and 100 filler bytes after it. Both must agree, so neither the extension nor the
        // trailing content changes the result.
        QCOMPARE(AudioFileCheck::looksLikeAudio(QByteArrayView(head)), audio);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("001001.mp3"));
        QVERIFY(writeFile(file, head + QByteArray(100, 'x')));
        QCOMPARE(AudioFileCheck::looksLikeAudio(file), audio);
    }

private:
    // Fails when the file cannot be opened or is written short. Callers wrap it in QVERIFY, so a
    // setup failure fails the test case.
    static bool writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

// Runs with a QCoreApplication, since none of these cases needs widgets or playback.
QTEST_GUILESS_MAIN(TestRecitationSequence)
#include "tst_recitationsequence.moc"
