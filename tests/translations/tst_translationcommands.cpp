/*
 * Exercises the add and remove translation commands in a live main window. Each case gets a fresh
 * data folder through XDG_DATA_HOME and a window showing sura 1. answerWith replaces the commands'
 * prompts for file, details, failure and removal with canned answers, so triggering the menu items
 * runs a whole add or removal without dialogs. markedFile builds a verse file from the built-in
 * translation with verse 1:1 prefixed "Marked: ", letting the page body show which translation is
 * on screen. Failures the commands report collect in failures_ and are checked after each trigger.
 */
#include "AppContext.h"
#include "BrowserView.h"
#include "CommandBars.h"
#include "CommandIds.h"
#include "frmAddTranslation.h"
#include "frmFind.h"
#include "frmInfo.h"
#include "frmMain.h"
#include "QuranReader.h"
#include "ShowInfo.h"
#include "support/GuiTestMain.h"
#include "support/MainWindowFixture.h"
#include "TranslationCommands.h"
#include "TranslationsCommandIds.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// "Add translation..." and "Remove translation..." in the real main window:
// the page shows the added translation at once, in the place chosen, and the
// built-in one again when it is removed; a refused file leaves the page.
class TestTranslationCommands : public MainWindowFixture {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> data_;
    // Holds the generated verse files for the whole run; unlike data_ it is not renewed for each
    // case.
    QTemporaryDir sources_;
    // Messages given to the commands' showFailure hook; init clears it.
    QStringList failures_;

    // Reads the main browser's body as it is now; callers wrap it in QTRY where the page updates
    // later.
    QString body() { return w_->browser()->bodyInnerHtml(); }

    // The built-in translation's source in the `sura|verse|text` layout,
    // with verse 1:1 made recognisable.
    QString markedFile() {
        QFile source(QStringLiteral(MIRAVEL_DATA_DIR "/translation-en-pickthall.tsv"));
        if (!source.open(QIODevice::ReadOnly))
            return {};
        // Every tab becomes a bar, turning the source's tab-separated lines into the
        // sura|verse|text layout the add command reads.
        QByteArray text = source.readAll().replace('\t', '|');
        // The marker goes only onto verse 1:1, whose line starts with this text.
        text.replace("1|1|In the name of Allah", "1|1|Marked: In the name of Allah");
        const QString path = sources_.filePath(QStringLiteral("marked.txt"));
        QFile file(path);
        // A short write counts as a failure and gives an empty path, as does a source that cannot
        // be opened.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return {};
        return path;
    }

    TranslationCommands* commands() { return w_->findChild<TranslationCommands*>(); }

    // Must run before a command is triggered, because it installs the hooks on the commands object
    // in the window. An empty name takes the file's suggested name, and the removal hook picks the
    // first listed entry's culture.
    void answerWith(const QString& path, AddedTranslations::Slot slot,
                    const QString& name = QString(), const QString& language = QString()) {
        TranslationCommands* translations = commands();
        translations->chooseFile = [path] { return path; };
        translations->askDetails = [slot, name, language](const TranslationSource& source) {
            return std::optional<AddedTranslations::Details>(
                {name.isEmpty() ? source.suggestedName : name, slot, language});
        };
        // Captures this, so failures land in the running case's failures_.
        translations->showFailure = [this](const QString& text) { failures_.append(text); };
        translations->chooseToRemove = [](const QList<AddedTranslations::Entry>& entries) {
            return std::optional<int>(entries.first().culture);
        };
    }

private slots:
    void init() {
        // A new temporary data folder for each case, set in XDG_DATA_HOME before the window opens,
        // keeps translations added in one case out of the next.
        data_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", data_->path().toUtf8());
        failures_.clear();
        openWindow();
        QVERIFY(commands());
        QVERIFY(w_->reader().showSura(1));
    }

    void cleanup() {
        // The window is closed before its data folder is deleted.
        closeWindow();
        data_.reset();
    }

    void addedShowsAtOnceAndRemovalReturns_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("toggle");
        // Each row pairs a slot with the toggle command whose button must be checked once a
        // translation is added in that slot.
        QTest::newRow("translation")
            << int(AddedTranslations::Translation) << int(CommandId::ToggleLibrary2);
        QTest::newRow("transliteration")
            << int(AddedTranslations::Transliteration) << int(CommandId::ToggleLibrary3);
    }
    void addedShowsAtOnceAndRemovalReturns() {
        QFETCH(int, slot);
        QFETCH(int, toggle);
        // The marker must be absent at first, so its later appearance comes from the add.
        QVERIFY(!body().contains(QStringLiteral("Marked:")));
        answerWith(markedFile(), AddedTranslations::Slot(slot));
        menuItem(TranslationsCommandId::AddTranslation)->action()->trigger();
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join(QLatin1Char('\n'))));
        QTRY_VERIFY(body().contains(QStringLiteral("Marked: In the name of Allah")));
        // Adding in a slot also switches that library's display on.
        QVERIFY(button(toggle)->Checked());

        menuItem(TranslationsCommandId::RemoveTranslation)->action()->trigger();
        QVERIFY(failures_.isEmpty());
        QTRY_VERIFY(!body().contains(QStringLiteral("Marked:")));
        QVERIFY(body().contains(QStringLiteral("In the name of Allah, the Beneficent")));
        // After removal both library settings name the built-in files again.
        QCOMPARE(context_->libraryFile(2), QStringLiteral("Etx2.dll"));
        QCOMPARE(context_->libraryFile(3), QStringLiteral("Etx3.dll"));
    }

    // The file's comment lines (the translator's terms) close the general
    // introduction while the translation is shown.
    void generalIntroductionShowsTheAddedNotice() {
        answerWith(markedFile(), AddedTranslations::Translation);
        menuItem(TranslationsCommandId::AddTranslation)->action()->trigger();
        QVERIFY(failures_.isEmpty());
        QString page;
        // ShowInfo waits on a modal information window, so this timer callback polls every 20 ms
        // for the active modal widget, copies its body and closes it, letting ShowInfo return;
        // until the window exists it reschedules itself through the reference it holds.
        std::function<void()> read = [&page, &read] {
            auto* window = qobject_cast<frmInfo*>(QApplication::activeModalWidget());
            if (!window) {
                QTimer::singleShot(20, read);
                return;
            }
            page = window->WebBrowser1->bodyInnerHtml();
            window->close();
        };
        QTimer::singleShot(20, read);
        QVERIFY(ShowInfo(*context_, QStringLiteral("nglish"), nullptr));
        // The added translation's name heading must come after the general introduction's heading,
        // and the notice taken from the file's comment lines after that name heading.
        const qsizetype heading = page.indexOf(QStringLiteral("<br>English (Pickthall)<br>"));
        QVERIFY2(heading > page.indexOf(QStringLiteral("<br>Introduction<br>")),
                 qPrintable(page.right(1500)));
        QVERIFY(page.indexOf(QStringLiteral("Name: Pickthall")) > heading);
    }

    // An open search window names the translation now chosen in its
    // "Search in" box, through an add and a removal.
    void searchInFollowsTheChosenTranslation() {
        frmFind find(*context_, w_->reader());
        // Item 1 of the section box is the translation entry; it is read afresh on each call, so
        // renames show.
        const auto searchIn = [&find] { return find.cmb_selected_Section->itemText(1); };
        const QString builtIn = searchIn();
        // Before any add the entry carries caption 224 of the built-in library 2.
        QCOMPARE(builtIn, context_->library(2).LoadSTvar(224));
        find.cmb_selected_Section->setCurrentIndex(1);
        answerWith(markedFile(), AddedTranslations::Translation, QStringLiteral("Marked (test)"));
        menuItem(TranslationsCommandId::AddTranslation)->action()->trigger();
        QVERIFY(failures_.isEmpty());
        QCOMPARE(searchIn(), QStringLiteral("Marked (test)"));
        // Renaming the entry must not move the selection the reader made.
        QCOMPARE(find.cmb_selected_Section->currentIndex(), 1); // the reader's choice stays
        menuItem(TranslationsCommandId::RemoveTranslation)->action()->trigger();
        QCOMPARE(searchIn(), builtIn);
    }

    // The page marks the added translation's paragraphs with its language,
    // and its own first verse stands under the basmala.
    void addedTranslationSpeaksItsLanguage() {
        answerWith(markedFile(), AddedTranslations::Translation, QStringLiteral("Marked"),
                   QStringLiteral("fr"));
        menuItem(TranslationsCommandId::AddTranslation)->action()->trigger();
        QVERIFY(failures_.isEmpty());
        // Sura 2 is shown after the add so that its 286 verses can be counted.
        QVERIFY(w_->reader().showSura(2));
        QTRY_VERIFY(body().contains(QStringLiteral("2 : 286")));
        const QString page = body();
        // One French-marked translation paragraph for each verse of sura 2.
        QCOMPARE(page.count(QStringLiteral("<p class=\"Trans\" lang=\"fr\" dir=\"ltr\">")), 286);
        const qsizetype opening = page.indexOf(QStringLiteral("id=\"opening\""));
        QVERIFY(opening >= 0);
        // Cuts from the opening element to its first closing paragraph tag, the line that stands
        // under the basmala.
        const QString line =
            page.mid(opening, page.indexOf(QStringLiteral("</p>"), opening) - opening);
        QVERIFY2(line.contains(QStringLiteral("lang=\"fr\"")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral(">Marked: In the name of Allah")), qPrintable(line));
        // Removed, the template's own line is back.
        menuItem(TranslationsCommandId::RemoveTranslation)->action()->trigger();
        QTRY_VERIFY(!body().contains(QStringLiteral("Marked:")));
        QVERIFY(body().contains(
            QStringLiteral(">In the name of Allah, the Beneficent, the Merciful.</p>")));
    }

    // The add window asks for the language, filled in from the file or
    // guessed from its letters, and takes only a code the page can set.
    void addWindowAsksTheLanguage_data() {
        // given is the file's language, guessed the guess from its letters, shown what the dialog
        // must fill in: the file wins, the guess serves when the file gives none, and with neither
        // the field stays empty.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("guessed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("from the file") << "ur"
                                       << "ar"
                                       << "ur";
        QTest::newRow("guessed") << ""
                                 << "zh"
                                 << "zh";
        QTest::newRow("nothing known") << ""
                                       << ""
                                       << "";
    }
    void addWindowAsksTheLanguage() {
        QFETCH(QString, given);
        QFETCH(QString, guessed);
        QFETCH(QString, shown);
        TranslationSource source;
        source.suggestedName = QStringLiteral("Name");
        source.language = given;
        source.guessedLanguage = guessed;
        frmAddTranslation dialog(source);
        QCOMPARE(dialog.txtLanguage->text(), shown);
        QCOMPARE(dialog.txtLanguage->accessibleName(), QStringLiteral("Language:"));
        QVERIFY(dialog.cmdOK->isEnabled());
        QCOMPARE(dialog.details().language, shown);
        // A value that is not a language code disables OK; an empty value enables it again.
        dialog.txtLanguage->setText(QStringLiteral("not a code!"));
        QVERIFY(!dialog.cmdOK->isEnabled());
        dialog.txtLanguage->setText(QString());
        QVERIFY(dialog.cmdOK->isEnabled()); // left unknown
    }

    void refusedFileLeavesThePage() {
        const QString before = body();
        // The folder holding the source files is offered as the file, and it must be refused with
        // one message calling it a folder.
        answerWith(sources_.path(), AddedTranslations::Translation); // a folder
        menuItem(TranslationsCommandId::AddTranslation)->action()->trigger();
        QCOMPARE(failures_.size(), 1);
        QVERIFY2(failures_.first().contains(QStringLiteral("is a folder")),
                 qPrintable(failures_.first()));
        // The page markup and the chosen translation library stay exactly as before.
        QCOMPARE(body(), before);
        QCOMPARE(context_->libraryFile(2), QStringLiteral("Etx2.dll"));
    }
};

MIRAVEL_GUI_TEST_MAIN(TestTranslationCommands)
#include "tst_translationcommands.moc"
