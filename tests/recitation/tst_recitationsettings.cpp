/*
 * Drives the recitation settings window through its public widgets and checks what it writes into
 * Settings. Each test sets up FreshSettings and a Settings object, builds frmRecitation with the
 * verseCount function, changes controls, then reads the result back through RecitationFolders and
 * RecitationOptions. The first test also opens a second window over the same settings to see the
 * stored state shown again and changed once more.
 */
#include "frmRecitation.h"
#include "RecitationFolders.h"
#include "Settings.h"
#include "support/FreshSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Verse counts handed to the form: 7 for sura 1, 286 for sura 2, 5 for any other, so the verses
// 255 and 257 set below lie within sura 2.
int verseCount(int sura) {
    return sura == 1 ? 7 : sura == 2 ? 286 : 5;
}

} // namespace

// The recitation settings window: folders added, named, checked when
// chosen, removed; the learning options; OK stores all of it, Cancel
// nothing.
class TestRecitationSettings : public QObject {
    Q_OBJECT

private slots:
    void foldersAndOptionsStored() {
        FreshSettings fresh;
        Settings settings;
        QTemporaryDir reciter;
        // Two verses that play, one empty file, and a file that is no verse.
        for (const char* name : {"001001.mp3", "001002.mp3", "002255.ogg", "readme.txt"}) {
            // Only 002255.ogg is left empty and the others get a few bytes, so the folder holds
            // two verse files with content, one empty verse file and readme.txt, whose name is no
            // verse; the expected text below counts exactly that: 2 present, 1 that cannot be
            // played.
            QFile file(reciter.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (QByteArray(name) != "002255.ogg")
                file.write("ID3\x04");
        }
        // A path inside the temporary folder that is never created, used as a folder that is not
        // there.
        const QString gone = reciter.filePath(QStringLiteral("gone"));

        frmRecitation window(settings, verseCount);
        QCOMPARE(window.lblPresent->text(), QStringLiteral("No folder is chosen."));
        // A missing folder is reported in lblPresent but still added to the list, and it is still
        // stored on OK, as the list read back below shows.
        window.addFolder(gone);
        QVERIFY(window.lblPresent->text().endsWith(QStringLiteral("the folder is not there.")));
        // The trailing slash is passed on purpose: the stored path must come back as
        // reciter.path() without it, and the default name must be the last path component.
        window.addFolder(reciter.path() + QStringLiteral("/"));
        QVERIFY2(window.lblPresent->text().endsWith(
                     QStringLiteral("2 of the 6236 verses present. 1 verse has a file that cannot "
                                    "be played (empty or not audio).")),
                 qPrintable(window.lblPresent->text()));
        QCOMPARE(window.txtName->text(), QFileInfo(reciter.path()).fileName());
        // Ctrl+A selects the default name so the typed text replaces it, and the list entry must
        // follow the edit at once.
        QTest::keyClick(window.txtName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window.txtName, QStringLiteral("Reciter A"));
        QCOMPARE(window.lstFolders->currentItem()->text(), QStringLiteral("Reciter A"));

        window.spnRepeats->setValue(3);
        window.grpRange->setChecked(true);
        // Typed the wrong way round: stored as the same verses.
        window.spnFromSura->setValue(2);
        window.spnFromVerse->setValue(257);
        window.spnToSura->setValue(2);
        window.spnToVerse->setValue(255);
        // Zero repeats of the range must show the special text checked on the next line.
        window.spnRangeTimes->setValue(0);
        QCOMPARE(window.spnRangeTimes->text(), QStringLiteral("without end"));
        window.spnPause->setValue(2);
        window.chkNextSura->setChecked(true);
        // OK is the only step that writes; nothing is read back before it.
        window.cmdOK->click();

        QCOMPARE(RecitationFolders::read(settings),
                 (QList<NamedFolder>{{QStringLiteral("gone"), gone},
                                     {QStringLiteral("Reciter A"), reciter.path()}}));
        // The chosen folder is the one added last, not the first in the list.
        QCOMPARE(RecitationFolders::chosenPath(settings), reciter.path());
        const RecitationOptions stored = RecitationOptions::read(settings);
        QCOMPARE(stored.repeats, 3);
        QVERIFY(stored.rangeOn);
        QCOMPARE(stored.rangeFrom, (VerseRef{2, 255}));
        QCOMPARE(stored.rangeTo, (VerseRef{2, 257}));
        QCOMPARE(stored.rangeTimes, 0);
        QCOMPARE(stored.pauseSeconds, 2);
        QVERIFY(stored.nextSura);

        // Again: the stored values shown; the gone folder removed.
        frmRecitation again(settings, verseCount);
        // Row 1 is the folder chosen before, so the choice is restored along with the options.
        QCOMPARE(again.lstFolders->currentRow(), 1);
        QCOMPARE(again.spnRepeats->value(), 3);
        again.lstFolders->setCurrentRow(0);
        again.cmdRemoveFolder->click();
        // store() is called directly, without OK, to write the list after the removal.
        again.store();
        QCOMPARE(RecitationFolders::read(settings),
                 (QList<NamedFolder>{{QStringLiteral("Reciter A"), reciter.path()}}));
        QCOMPARE(RecitationFolders::chosenPath(settings), reciter.path());
    }

    void cancelStoresNothing() {
        FreshSettings fresh;
        Settings settings;
        frmRecitation window(settings, verseCount);
        window.addFolder(QDir::tempPath());
        window.spnRepeats->setValue(5);
        // reject() stands for Cancel; repeats then read back as the default 1, so the 5 set above
        // was not written.
        window.reject();
        QVERIFY(RecitationFolders::read(settings).isEmpty());
        QCOMPARE(RecitationOptions::read(settings).repeats, 1);
    }

    // Every control is named for a screen reader as it is captioned.
    void controlsNamed() {
        FreshSettings fresh;
        Settings settings;
        frmRecitation window(settings, verseCount);
        const QList<QWidget*> controls{
            window.lstFolders,    window.cmdAddFolder, window.cmdRemoveFolder, window.txtName,
            window.spnRepeats,    window.grpRange,     window.spnFromSura,     window.spnToVerse,
            window.spnRangeTimes, window.spnPause,     window.chkNextSura};
        // The class name in the failure message tells which control lacks an accessible name.
        for (QWidget* control : controls)
            QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
    }
};

QTEST_MAIN(TestRecitationSettings)
#include "tst_recitationsettings.moc"
