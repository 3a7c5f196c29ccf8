/*
 * Sits between the command handlers and a Recitation it makes with a media player factory:
 * commands drive the recitation, and its signals go to a follower that keeps the page with the
 * verse, to the status bar for notes and to a message box for problems. Every start rereads the
 * folder and the options and resets the follower first.
 */
#include "RecitationCommands.h"

#include "AppContext.h"
#include "frmRecitation.h"
#include "MediaAudioPlayer.h"
#include "QuranReader.h"
#include "ReadingView.h"
#include "Recitation.h"
#include "RecitationFolders.h"
#include "RecitationFollower.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace {
// How long a note stays in the status bar, in milliseconds.
constexpr int kNoteMs = 5000;
}

RecitationCommands::RecitationCommands(AppContext& context, QuranReader& reader, ReadingView& view,
                                       QWidget* mainWindow, QStatusBar* statusBar)
    : QObject(mainWindow), context_(context), reader_(reader), view_(view), mainWindow_(mainWindow),
      statusBar_(statusBar) {
    const auto verseCount = [&reader](int sura) { return reader.verseCount(sura); };
    recitation_ =
        new Recitation([](QObject* parent) -> AudioPlayer* { return new MediaAudioPlayer(parent); },
                       verseCount, this);
    follower_ = new RecitationFollower(reader_, view_, this);
    // Only the verse is passed on: the basmala flag of verseStarted is dropped, so the basmala is
    // followed as the verse 1 it opens.
    connect(recitation_, &Recitation::verseStarted, follower_,
            [this](const VerseRef& verse) { follower_->follow(verse); });
    // A stop from any cause clears the follower, so nothing is followed until the next start.
    connect(recitation_, &Recitation::stateChanged, this, [this](Recitation::State state) {
        if (state == Recitation::State::Stopped)
            follower_->reset();
    });
    connect(recitation_, &Recitation::note, this, &RecitationCommands::showNote);
    connect(recitation_, &Recitation::problem, this, &RecitationCommands::showProblem);
}

VerseRef RecitationCommands::startingVerse() const {
    if (const auto current = view_.currentVerse())
        return *current;
    if (const auto top = reader_.placeOnScreen())
        return *top;
    if (const int sura = reader_.selectedSura(); sura > 0)
        return VerseRef{sura, 1};
    return VerseRef{1, 1};
}

void RecitationCommands::playFromCurrent() {
    const VerseRef verse = startingVerse();
    // Play on the very verse a paused recitation holds resumes it instead of starting that verse
    // over; any other verse, or any other state, starts afresh.
    if (recitation_->state() == Recitation::State::Paused && recitation_->verse() == verse) {
        recitation_->resume();
        return;
    }
    playFrom(verse);
}

void RecitationCommands::playFrom(const VerseRef& verse) {
    recitation_->setFolder(RecitationFolders::chosenPath(context_.settings()));
    recitation_->setOptions(RecitationOptions::read(context_.settings()));
    follower_->reset();
    recitation_->play(verse);
}

void RecitationCommands::togglePause() {
    if (recitation_->state() == Recitation::State::Paused)
        recitation_->resume();
    else
        recitation_->pause();
}

void RecitationCommands::stop() {
    recitation_->stop();
}

void RecitationCommands::step(int step) {
    // Set before the step, so the verse it starts is followed even if the reader had scrolled
    // away.
    follower_->followNext();
    recitation_->step(step);
}

void RecitationCommands::openSettings() {
    // Shown without a loop of its own, like the problem box that may open it.
    auto* window = new frmRecitation(
        context_.settings(), [this](int sura) { return reader_.verseCount(sura); }, mainWindow_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

void RecitationCommands::showNote(const QString& text) {
    if (statusBar_)
        statusBar_->showMessage(text, kNoteMs);
}

// Every problem is the folder's (none chosen, gone, nothing in it plays):
// the box offers the way to the settings where another is chosen.
void RecitationCommands::showProblem(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Information, tr("Recitation"), text, QMessageBox::Ok,
                                mainWindow_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* settings = box->addButton(tr("Recitation &settings..."), QMessageBox::AcceptRole);
    // The accessible name drops the mnemonic ampersand, so "Recitation &settings..." reads as
    // "Recitation settings...".
    settings->setAccessibleName(settings->text().remove(QLatin1Char('&')));
    box->setDefaultButton(QMessageBox::Ok);
    // finished comes however the box closes; only a click on the added button opens the settings.
    connect(box, &QMessageBox::finished, this, [this, box, settings] {
        if (box->clickedButton() == settings)
            openSettings();
    });
    box->open();
}
