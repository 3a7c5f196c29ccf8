/*
 * Connects the main window's bookmark commands to the bookmark store, its menu, the single
 * bookmark dialog and the favourites files. The constructor fills every user-facing hook with a
 * message box or file dialog. Outside code may replace any hook before use, and the import and
 * export commands only reach the user through those hooks. The dialog is built on first use and
 * built again after it closes. An import rebuilds the menu and any open dialog list so that both
 * match the store.
 */
#include "BookmarkCommands.h"

#include "AppContext.h"
#include "BookmarksLog.h"
#include "BrowserView.h"
#include "QuranReader.h"
#include "ReaderDocuments.h"
#include "VerseMark.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

namespace {

const QString kTitle = QStringLiteral("Miravel");
// The filter of the favourites dialogs: the pattern "*.fav" shown as "{*.fav}".
const QString kFavouritesFilter = QStringLiteral("{*.fav} (*.fav)");
const QString kImported = QStringLiteral("Booksmarks have been successfully imported ... ");
const QString kLineBreak = QStringLiteral("\r\n");

// Only the modes this file treats apart are named here; modes 2 and 4 take the plain path through
// showDialog.
enum Mode : qint16 { AddMode = 1, GoToMode = 3 };

} // namespace

// bookmarks_ gets sura names through suraTreeText, so it sees nothing for a sura whose tree text
// is empty.
BookmarkCommands::BookmarkCommands(AppContext& context, QuranReader& reader, QWidget* mainWindow)
    : QObject(mainWindow), context_(context), reader_(reader), mainWindow_(mainWindow),
      bookmarks_([this](int sura) { return suraTreeText(sura); }, context.settings()),
      favourites_(context.settings()) {
    // Import opens an existing file and export a save dialog; both give an empty string when
    // cancelled, which the commands take as doing nothing.
    chooseImportFile = [this] { return chooseFile(false); };
    chooseExportFile = [this] { return chooseFile(true); };
    showImported = [this](const QString& text) {
        QMessageBox::information(mainWindow_, kTitle, text, QMessageBox::Ok);
    };
    // No is the default button, so pressing Enter keeps the stored bookmarks.
    askReplace = [this](const QString& question) {
        return QMessageBox::question(mainWindow_, kTitle, question,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // Uses the parent it is given rather than the main window, so the box sits over the bookmark
    // dialog.
    showDialogMessage = [](QWidget* parent, const QString& text) {
        QMessageBox(QMessageBox::NoIcon, kTitle, text, QMessageBox::Ok, parent).exec();
    };
    showFailure = [this](const QString& text) {
        QMessageBox::warning(mainWindow_, kTitle, text, QMessageBox::Ok);
    };
}

void BookmarkCommands::attachMenu(CommandBars* bars) {
    BookmarkMenu& menu = bookmarks_.menu();
    menu.attach(bars);
    // Fills the popup with the stored entries once, when the menu is built; the connection below
    // refreshes it each time the popup opens.
    menu.EnumBookMarks(bookmarks_.store());
    // Another copy of the program may have changed the bookmarks.
    if (CommandBar* popup = menu.popup(); popup && qobject_cast<QMenu*>(popup->widget()))
        connect(static_cast<QMenu*>(popup->widget()), &QMenu::aboutToShow, this,
                [this] { bookmarks_.menu().refresh(bookmarks_.store()); });
}

// An empty catalogue text becomes nullopt, so callers can tell a sura with no tree entry from a
// named one.
std::optional<QString> BookmarkCommands::suraTreeText(int sura) const {
    const QString text = context_.catalogue().treeText(sura);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QStringList BookmarkCommands::suraEntries() const {
    return context_.catalogue().treeTexts();
}

// The lambdas capture this, so the services work only while this object lives. showMessage reads
// showDialogMessage at each call, so a hook replaced after the dialog was made still takes effect.
BookmarkDialogServices BookmarkCommands::dialogServices() {
    BookmarkDialogServices services;
    services.guiText = [this](int number) { return context_.strings().text(number); };
    services.suraEntries = [this] { return suraEntries(); };
    services.verseCount = [this](int sura) { return context_.catalogue().verseCount(sura); };
    services.goToVerse = [this](int sura, int verse) { return reader_.goToVerse(sura, verse); };
    services.showMessage = [this](QWidget* parent, const QString& text) {
        if (showDialogMessage)
            showDialogMessage(parent, text);
    };
    return services;
}

void BookmarkCommands::showDialog(qint16 mode) {
    // The dialog deletes itself on close and dialog_ is a QPointer. A closed dialog therefore
    // leaves it null, and the next command builds a fresh dialog.
    if (!dialog_)
        dialog_ = new frmBookMarks(bookmarks_, dialogServices(), mainWindow_);
    dialog_->setFlag(mode);
    // With no currentVerse hook, or one that returns nothing, the lists stay on the first entries
    // that the mode's fill chose.
    if (mode == AddMode && currentVerse) {
        if (const auto verse = currentVerse())
            dialog_->chooseVerse(verse->sura, verse->verse);
    }
    if (mode != GoToMode) {
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    // A dialog shown without waiting becomes modal only when shown again.
    dialog_->hide();
    dialog_->exec();
}

// For a caption such as "2:255 my note" the mark is "2:255", and the reader goes to sura 2, verse
// 255.
void BookmarkCommands::goToEntry(const QString& caption) {
    const std::optional<VerseRef> mark = VerseMark::fromCaption(caption);
    if (!mark) {
        qCInfo(lcBookmarks) << "a bookmark entry without a mark:" << caption;
        return;
    }
    reader_.goToVerse(mark->sura, mark->verse);
}

QString BookmarkCommands::chooseFile(bool forSaving) const {
    QFileDialog chooser(mainWindow_);
    chooser.setDirectory(readerDocumentsFolder());
    chooser.setNameFilter(kFavouritesFilter);
    if (forSaving) {
        chooser.setAcceptMode(QFileDialog::AcceptSave);
        // Adds .fav when the typed name has no suffix.
        chooser.setDefaultSuffix(QStringLiteral("fav"));
    } else {
        chooser.setFileMode(QFileDialog::ExistingFile);
    }
    // A cancelled dialog, or one with no file chosen, gives an empty string.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return {};
    return chooser.selectedFiles().first();
}

void BookmarkCommands::importFavourites() {
    const QString fileName = chooseImportFile();
    if (fileName.isEmpty())
        return;
    QString why;
    const std::optional<BookmarkSet> imported = Favourites::readFile(fileName, &why);
    if (!imported) {
        showFailure(QStringLiteral("The bookmarks were not imported: %1.").arg(why));
        return;
    }
    // A store that reads as nothing counts as empty, so the import then replaces it without
    // asking.
    const qsizetype storedCount = favourites_.stored().value_or(BookmarkSet{}).order.size();
    if (storedCount > 0 &&
        !askReplace(QStringLiteral("Replace the %1 stored bookmarks by the %2 bookmarks of %3?")
                        .arg(storedCount)
                        .arg(imported->order.size())
                        .arg(fileName) +
                    kLineBreak +
                    QStringLiteral("The stored bookmarks are first saved in a favourites file "
                                   "beside the settings file.")))
        return;
    // Replaced gives how many bookmarks went out and, in keptIn, where they were saved. An empty
    // keptIn leaves the success message without the sentence on bringing them back.
    const std::optional<Favourites::Replaced> replaced = favourites_.replaceWith(*imported, &why);
    if (!replaced) {
        showFailure(QStringLiteral("The bookmarks were not imported: %1.").arg(why));
        return;
    }
    // The menu and an open list follow at once, so that nothing acts on a
    // bookmark that is gone.
    bookmarks_.menu().rebuild(bookmarks_.store());
    if (dialog_)
        dialog_->bookmarksChanged();
    QString text = kImported;
    if (!replaced->keptIn.isEmpty())
        text += kLineBreak + QStringLiteral("The %1 bookmarks they replaced were saved in %2; "
                                            "import that file to bring them back.")
                                 .arg(replaced->count)
                                 .arg(QDir::toNativeSeparators(replaced->keptIn));
    showImported(text);
}

void BookmarkCommands::exportFavourites() {
    const QString fileName = chooseExportFile();
    if (fileName.isEmpty())
        return;
    QString why;
    // Export asks nothing and shows no message on success; only a failure is reported.
    if (!favourites_.exportTo(fileName, &why))
        showFailure(QStringLiteral("The bookmarks were not exported: %1.").arg(why));
}
