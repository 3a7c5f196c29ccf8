/*
 * Checks, without any window, how a verse label is parsed and how the stored last sura, last verse
 * and continue-reading option together decide the place to open at start. Before each test,
 * QSettings is pointed at a fresh temporary directory for both user and system scope, and only
 * then is a new Settings built. toOpen hands ReadingPlace::toOpen a fixed verse-count table, so a
 * verse past a sura's end can be refused. keep is checked by writing a place and reading it back
 * through toOpen.
 */
#include "ReadingPlace.h"
#include "Settings.h"

#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The stored reading place and the option that keeps it, without a window.
class tst_ReadingPlace : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> store_;
    // Rebuilt in init only after the QSettings paths point at store_.
    std::unique_ptr<Settings> settings_;

    // Verse counts of the first suras and of the last, as text library 1 has them.
    static int verseCount(int sura) {
        // Sura 1 has 7 verses, so the row storing verse 8 of sura 1 must be refused, and sura
        // 114's 6 lets its last verse through.
        static const QMap<int, int> counts{{1, 7}, {2, 286}, {114, 6}};
        // Any other sura counts 10 verses: 18 : 10 in keptPlaceReadsBack is exactly the last verse
        // by this default.
        return counts.value(sura, 10);
    }

    // An empty result stands for the start page; callers compare through value_or(VerseRef{}), so
    // it reads as {0, 0}.
    std::optional<VerseRef> toOpen() { return ReadingPlace::toOpen(*settings_, &verseCount); }

private slots:
    void init() {
        // Resetting the pointer destroys the previous QTemporaryDir, which removes its directory,
        // so each test starts empty.
        store_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store_->path());
        // The system scope goes to a subfolder of the same directory, so system-wide values are
        // also looked up there.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                           store_->path() + QStringLiteral("/system"));
        // Built after both paths are set.
        settings_ = std::make_unique<Settings>();
    }

    void labels_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("sura"); // 0: no label
        QTest::addColumn<int>("verse");
        QTest::newRow("verse label") << "2 : 255" << 2 << 255;
        QTest::newRow("blanks around") << "\n 114 : 6 " << 114 << 6;
        // The label form needs a blank on each side of the colon, so "2:255" is refused.
        QTest::newRow("no blanks") << "2:255" << 0 << 0;
        QTest::newRow("title text") << "Al-Baqara" << 0 << 0;
        // A verse of four digits is refused.
        QTest::newRow("four digits") << "2 : 2555" << 0 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
    }

    void labels() {
        QFETCH(QString, label);
        QFETCH(int, sura);
        QFETCH(int, verse);
        const auto place = VerseRef::fromLabel(label);
        // A refused label becomes {0, 0}, which is what the rows' zeros mean.
        QCOMPARE(place.value_or(VerseRef{}), (VerseRef{sura, verse}));
        // A parsed label prints back as its trimmed text: "\n 114 : 6 " gives "114 : 6".
        if (place)
            QCOMPARE(place->label(), label.trimmed());
    }

    void storedPlace_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("sura");
        QTest::addColumn<QString>("verse");
        QTest::addColumn<int>("openSura"); // 0: the start page
        QTest::addColumn<int>("openVerse");
        QTest::newRow("kept") << "1"
                              << "2"
                              << "255" << 2 << 255;
        QTest::newRow("last verse of the last sura") << "1"
                                                     << "114"
                                                     << "6" << 114 << 6;
        QTest::newRow("option off") << "0"
                                    << "2"
                                    << "255" << 0 << 0;
        // The option row is left unsaved here, so the default decides, and the stored 2 : 255 is
        // not opened.
        QTest::newRow("option never set") << ""
                                          << "2"
                                          << "255" << 0 << 0;
        // A sura of 0 is what keep stores for the start page, so it opens nothing.
        QTest::newRow("closed on the start page") << "1"
                                                  << "0"
                                                  << "0" << 0 << 0;
        QTest::newRow("sura 115") << "1"
                                  << "115"
                                  << "1" << 0 << 0;
        QTest::newRow("sura -1") << "1"
                                 << "-1"
                                 << "1" << 0 << 0;
        QTest::newRow("verse 0") << "1"
                                 << "2"
                                 << "0" << 0 << 0;
        QTest::newRow("verse past the sura") << "1"
                                             << "1"
                                             << "8" << 0 << 0;
        QTest::newRow("junk sura") << "1"
                                   << "two"
                                   << "1" << 0 << 0;
        QTest::newRow("junk verse") << "1"
                                    << "2"
                                    << "25x" << 0 << 0;
        // A number too large for an int is refused like junk.
        QTest::newRow("huge number") << "1"
                                     << "99999999999"
                                     << "1" << 0 << 0;
    }

    void storedPlace() {
        QFETCH(QString, option);
        QFETCH(QString, sura);
        QFETCH(QString, verse);
        QFETCH(int, openSura);
        QFETCH(int, openVerse);
        // An empty option means the key is never written.
        if (!option.isEmpty())
            settings_->save(Setting::ContinueReading, option);
        settings_->save(Setting::LastSura, sura);
        settings_->save(Setting::LastVerse, verse);
        QCOMPARE(toOpen().value_or(VerseRef{}), (VerseRef{openSura, openVerse}));
    }

    void keptPlaceReadsBack() {
        settings_->save(Setting::ContinueReading, QStringLiteral("1"));
        // 18 : 10 passes because the default table gives sura 18 ten verses.
        ReadingPlace::keep(*settings_, VerseRef{18, 10});
        QCOMPARE(toOpen().value_or(VerseRef{}), (VerseRef{18, 10}));
        // keep with no place still writes; the stored sura reads back as "0" below, not as a
        // missing key.
        ReadingPlace::keep(*settings_, std::nullopt); // the start page on screen
        QVERIFY(!toOpen());
        QCOMPARE(settings_->text(Setting::LastSura), QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(tst_ReadingPlace)
#include "tst_readingplace.moc"
