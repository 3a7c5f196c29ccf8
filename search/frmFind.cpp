/*
 * Runs the search window: it builds and places its controls, fills the chapter and search-in boxes
 * from the application's catalogue and captions, and on Find Now runs a SearchEngine synchronously
 * inside the click handler. The engine's hooks add each hit to the list and, at intervals, show
 * progress and let queued events run. Cancel and closing the window reach the search only at those
 * points, through CancelSearch and closeRequested_. foundVerses_ and foundBy_ keep the last
 * search's texts and comparison, which View, Report and Go to read back through the selected
 * entry's verse. messageBox and presentInfo hold the modal steps as replaceable functions.
 */
#include "frmFind.h"

#include "AppContext.h"
#include "BrowserView.h"
#include "frmInfo.h"
#include "GuiStrings.h"
#include "QuranReader.h"
#include "ResReader.h"
#include "ResultItem.h"
#include "ResultListView.h"
#include "ResultMarkup.h"
#include "SearchEngine.h"
#include "ucGradContainer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

constexpr int kFindTheme = 3;
constexpr int kWholeQuranItem = 0;
constexpr int kTranslationCaption = 224; // the string that names library 2

// Handles pending events in place; during a search this is the only way button clicks and the
// close request get handled before the search loop goes on.
void yieldToEvents() {
    QCoreApplication::processEvents();
}

QLabel* captionLabel(QWidget* parent) {
    return new QLabel(parent);
}

void setCaption(QLabel* label, const QString& caption) {
    label->setText(caption);
    // Assistive technology gets GuiStrings' spoken form of the caption as the name, not the shown
    // text.
    label->setAccessibleName(GuiStrings::spoken(caption));
}

void setCaption(QPushButton* button, const QString& caption) {
    button->setText(caption);
    button->setAccessibleName(GuiStrings::spoken(caption));
}

// The window is a plain widget, which assistive technology would take for a
// filler inside some other window: it is told that this is a window.  The
// class name is looked at first: the factory is offered every object, the
// web engine's own among them, which lack the type information a cast needs.
QAccessibleInterface* searchWindowAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("frmFind"))
        return nullptr;
    // An object with this class name that is no widget gets no interface from this factory.
    auto* window = qobject_cast<QWidget*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

} // namespace

frmFind::frmFind(AppContext& context, QuranReader& reader, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), reader_(reader) {
    // Every message box goes through this member, parented to the window; message supplies the
    // title.
    messageBox = [this](QMessageBox::Icon icon, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, title, text, buttons, this);
        return QMessageBox::StandardButton(box.exec());
    };
    presentInfo = [](frmInfo& window) { window.exec(); };
    // The static's initializer runs only on the first construction, so the factory is installed
    // once per process however many windows are made.
    static const bool accessibleAsWindow =
        (QAccessible::installFactory(&searchWindowAccessible), true);
    Q_UNUSED(accessibleAsWindow);
    buildWindow();
    Form_Load();
    // Every settings change arrives here; followLanguage refills the search-in box only for
    // culture keys.
    connect(&context_.settings(), &Settings::valueChanged, this, &frmFind::followLanguage);
}

void frmFind::buildWindow() {
    resize(600, 470);
    // Every control is a child of the gradient container, which placeControls stretches over the
    // whole window.
    ucGradContainer1 = new ucGradContainer(this);
    ucGradContainer1->setHeaderVisible(false);
    QWidget* panel = ucGradContainer1;

    lblFindWhat = captionLabel(panel);
    cmbWhat = new QComboBox(panel);
    cmbWhat->setEditable(true);
    // NoInsert keeps typed keywords out of the box's item list when Enter is pressed.
    cmbWhat->setInsertPolicy(QComboBox::NoInsert);
    lblSearchType = captionLabel(panel);
    cmb_selected_Section = new QComboBox(panel);
    lblContainedIN = captionLabel(panel);
    cmbChapters = new QComboBox(panel);
    chkIncludeAllChapters = new QCheckBox(panel);
    // Checked from the start, before its handler is connected, so the
    // chapter box starts enabled.
    chkIncludeAllChapters->setChecked(true);
    Label1 = captionLabel(panel);
    // Label1 serves as the check box's text: eventFilter turns a press on it into toggling
    // chkIncludeAllChapters.
    Label1->installEventFilter(this);
    lblFound = captionLabel(panel);
    lstRes = new ResultListView(panel);
    // Enter on an entry goes to its verse, as Go to does.
    lstRes->installEventFilter(this);
    lblStatus = captionLabel(panel);
    cmdFindNow = new QPushButton(panel);
    cmdReset = new QPushButton(panel);
    cmdCancel = new QPushButton(panel);
    cmdViewResults = new QPushButton(panel);
    cmdGoto = new QPushButton(panel);
    cmdReport = new QPushButton(panel);
    // These stay off until lstRes_Click finds a selection or at least one entry.
    cmdViewResults->setEnabled(false);
    cmdGoto->setEnabled(false);
    cmdReport->setEnabled(false);

    lblFindWhat->setBuddy(cmbWhat);
    lblContainedIN->setBuddy(cmbChapters);
    lblSearchType->setBuddy(cmb_selected_Section);

    connect(cmdFindNow, &QPushButton::clicked, this, &frmFind::cmdFindNow_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmFind::cmdReset_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFind::cmdCancel_Click);
    connect(cmdViewResults, &QPushButton::clicked, this, &frmFind::cmdViewResults_Click);
    connect(cmdGoto, &QPushButton::clicked, this, &frmFind::cmdGoto_Click);
    connect(cmdReport, &QPushButton::clicked, this, &frmFind::cmdReport_Click);
    connect(chkIncludeAllChapters, &QCheckBox::toggled, this,
            &frmFind::chkIncludeAllChapters_Click);
    connect(lstRes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmFind::lstRes_Click);
    // A double-click opens the result page, while Enter is caught by eventFilter and goes to the
    // verse.
    connect(lstRes, &QAbstractItemView::doubleClicked, this, &frmFind::cmdViewResults_Click);

    // The window is no dialog, so it is given the dialog keys: Enter in the
    // keyword box searches, Escape closes the window.
    connect(cmbWhat->lineEdit(), &QLineEdit::returnPressed, cmdFindNow, &QPushButton::click);
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);
}

void frmFind::Form_Load() {
    // The stored angle is used for both the background and the header of the container.
    const qint32 angle = context_.settings().values().GradientAngle;
    ucGradContainer1->setBackAngle(float(angle));
    ucGradContainer1->setHeaderAngle(float(angle));
    ucGradContainer1->setTheme(kFindTheme);
    placeControls();
    // Pending events run once the controls are placed, and again after the captions are set.
    yieldToEvents();

    const GuiStrings& g = context_.strings();
    setWindowTitle(g.text(204));
    setCaption(cmdFindNow, g.text(242));
    setCaption(cmdReset, g.text(243));
    setCaption(cmdCancel, g.text(244));
    setCaption(cmdViewResults, g.text(206));
    setCaption(cmdGoto, g.text(216));
    setCaption(cmdReport, g.text(245));
    setCaption(lblFindWhat, g.text(238));
    setCaption(lblContainedIN, g.text(239));
    setCaption(Label1, g.text(240));
    setCaption(lblFound, g.text(241));
    // The check box shows its text through Label1.
    chkIncludeAllChapters->setAccessibleName(Label1->accessibleName());
    // The boxes and the list take the spoken names of their buddy labels.
    cmbWhat->setAccessibleName(lblFindWhat->accessibleName());
    cmbChapters->setAccessibleName(lblContainedIN->accessibleName());
    lstRes->setAccessibleName(lblFound->accessibleName());

    yieldToEvents();
    FillChapters();
    // Item 0 is the whole-Quran entry; SearchRange takes any index below 1 as the whole Quran.
    cmbChapters->setCurrentIndex(kWholeQuranItem);
    ucGradContainer1->setCaption(windowTitle());
}

void frmFind::FillChapters() {
    cmbChapters->clear();
    cmbChapters->addItem(QStringLiteral("Miravel "));
    // Starts with one empty entry standing for item 0, so each sura's caption sits at its sura
    // number as index, as the items do in cmbChapters.
    ChapterCaptions = QStringList(1);
    const QStringList& suras = context_.catalogue().treeTexts();
    for (int sura = 1; sura <= int(suras.size()); ++sura) {
        // The sura number travels as item data; fromChapterItem turns it into the single resource
        // to search.
        cmbChapters->addItem(suras.at(sura - 1), sura);
        ChapterCaptions.append(suras.at(sura - 1)); // lands at the sura number
    }
    lstRes->entries().setChapterCaptions(ChapterCaptions);

    context_.captions().resetSharedCaptions();
    FillSearchIn();
    // The search starts in transliteration, whatever index FillSearchIn kept.
    cmb_selected_Section->setCurrentIndex(SearchScope::kTransliteration);
    setCaption(lblSearchType, QStringLiteral("Search in"));
    cmb_selected_Section->setAccessibleName(lblSearchType->accessibleName());
}

void frmFind::FillSearchIn() {
    // The translation is named by the library now chosen, which an added
    // translation, its removal or another language changes while the
    // window is open.
    QString translation = context_.library(2).LoadSTvar(kTranslationCaption);
    // An empty caption, or "*", from the library falls back to the general caption of library 2.
    if (translation.isEmpty() || translation == QLatin1String("*"))
        translation = context_.captions().captionOf(2);
    // The chosen index is kept across the refill, so a language change leaves the chosen item
    // selected.
    const int chosen = cmb_selected_Section->currentIndex();
    cmb_selected_Section->clear();
    cmb_selected_Section->addItem(context_.captions().captionOf(3));
    cmb_selected_Section->addItem(translation);
    cmb_selected_Section->addItem(context_.captions().captionOf(1));
    cmb_selected_Section->setCurrentIndex(chosen);
}

void frmFind::followLanguage(const QString& section, const QString& valueName) {
    // Reacts to the culture key itself or to any value in the culture name's top section, compared
    // without regard to case.
    if (Settings::isKey(Setting::Culture, section, valueName) ||
        section.startsWith(QLatin1String(Setting::CultureName.topSection()), Qt::CaseInsensitive))
        FillSearchIn();
}

void frmFind::placeControls() {
    ucGradContainer1->setGeometry(0, 0, width(), height());
    // A 120-pixel label column, rows 30 apart, and a 110-pixel button column 12 from the right
    // edge; the boxes take the width between, at least 80. At width 600: buttonLeft 478, boxLeft
    // 132, boxWidth 334.
    constexpr int left = 12, labelWidth = 120, boxLeft = left + labelWidth, rowHeight = 30;
    const int buttonWidth = 110;
    const int buttonLeft = width() - 12 - buttonWidth;
    const int boxWidth = qMax(80, buttonLeft - 12 - boxLeft);
    lblFindWhat->setGeometry(left, 14, labelWidth, 22);
    cmbWhat->setGeometry(boxLeft, 12, boxWidth, 24);
    lblSearchType->setGeometry(left, 14 + rowHeight, labelWidth, 22);
    cmb_selected_Section->setGeometry(boxLeft, 12 + rowHeight, boxWidth, 24);
    lblContainedIN->setGeometry(left, 14 + 2 * rowHeight, labelWidth, 22);
    cmbChapters->setGeometry(boxLeft, 12 + 2 * rowHeight, boxWidth, 24);
    chkIncludeAllChapters->setGeometry(boxLeft, 14 + 3 * rowHeight, 20, 22);
    Label1->setGeometry(boxLeft + 22, 14 + 3 * rowHeight, boxWidth - 22, 22);
    lblFound->setGeometry(left, 14 + 4 * rowHeight, labelWidth + boxWidth, 22);
    const int listTop = 14 + 5 * rowHeight - 6;
    const int statusTop = height() - 30;
    // The list reaches down to 6 pixels above the status line and is at least 40 high: at height
    // 470, listTop 158 and statusTop 440 give 276.
    lstRes->setGeometry(left, listTop, buttonLeft - 12 - left, qMax(40, statusTop - 6 - listTop));
    lblStatus->setGeometry(left, statusTop, width() - 2 * left, 22);
    int top = 12;
    for (QPushButton* button :
         {cmdFindNow, cmdReset, cmdCancel, cmdViewResults, cmdGoto, cmdReport}) {
        button->setGeometry(buttonLeft, top, buttonWidth, 26);
        // The buttons stack 34 pixels apart from the top, in the order listed.
        top += 34;
    }
}

void frmFind::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

QMessageBox::StandardButton frmFind::message(QMessageBox::Icon icon, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             const QString& title) {
    // An empty title stands for the application's name from the settings.
    return messageBox(icon, title.isEmpty() ? context_.settings().application() : title, text,
                      buttons);
}

void frmFind::cmdFindNow_Click() {
    // An empty keyword is refused with a message, and the list is left as it was.
    if (cmbWhat->currentText().isEmpty()) {
        message(QMessageBox::Information, SearchEngine::emptyKeywordText(), QMessageBox::Ok);
        return;
    }
    lblStatus->setText(SearchEngine::searchingStatus());
    yieldToEvents();
    lstRes->entries().clear();
    // Find Now stays disabled while the search runs, so events handled by the search cannot start
    // a second search inside this handler.
    cmdFindNow->setEnabled(false);
    searching_ = true;

    const QString keyword = cmbWhat->currentText();
    const int searchIn = cmb_selected_Section->currentIndex();
    const QString file = SearchScope::libraryFile(searchIn, context_.settings().values());
    const ResReader reader = context_.library(file);
    // An empty file name, from a search-in item with no library, is never taken as a translation.
    const bool isTranslation = !file.isEmpty() && context_.isTranslationLibrary(file);
    const SearchRange range = SearchRange::fromChapterItem(cmbChapters->currentIndex(),
                                                           cmbChapters->currentData().toInt());

    SearchEngine::Hooks hooks;
    hooks.found = [this](const SearchHit& hit) { lstRes->entries().add(hit.item); };
    hooks.yield = [this] { showProgress(); };
    hooks.confirmCancel = [this] {
        // A window closed while searching stops without asking.
        return closeRequested_ || message(QMessageBox::Question, SearchEngine::askCancelText(),
                                          QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    // Kept for View and Report, which hand it to ResultMarkup along with the stored texts.
    foundBy_ = SearchScope::comparisonOf(searchIn);
    const auto outcome =
        SearchEngine(reader, isTranslation, foundBy_)
            .run(keyword, range, ChapterCaptions, foundVerses_, CancelSearch, hooks);
    // Hits added since the last progress update are shown now.
    lstRes->entries().showAdded();
    searching_ = false;
    // A close during the search was held back by closeEvent; the window is deleted once control
    // has left this handler.
    if (closeRequested_) {
        deleteLater();
        return;
    }

    // A search the user stopped gives no warning, even with no results.
    if (!outcome.stoppedByUser && lstRes->count() == 0)
        message(QMessageBox::Warning, SearchEngine::zeroResultsText(), QMessageBox::Ok);
    cmdFindNow->setEnabled(true);
    // Brings the button states in line with the new list.
    lstRes_Click();
    // The label hands its new text on to assistive technology as its name.
    lblStatus->setText(SearchEngine::doneStatus(lstRes->count()));
    CancelSearch = false;
}

void frmFind::showProgress() {
    lstRes->entries().showAdded();
    // The count shown is the list's own, including the hits just shown.
    lblStatus->setText(SearchEngine::searchingStatus(lstRes->count()));
    yieldToEvents();
}

std::optional<int> frmFind::selectedEntry() const {
    return lstRes->selectedRow();
}

void frmFind::showResultPage(const QString& markup) {
    // The info window lives on the stack here, so presentInfo must be done with it before this
    // returns; by default it runs modally.
    frmInfo window(context_, this);
    window.showPage(QStringLiteral("SEARCH.HTML"), markup);
    presentInfo(window);
}

void frmFind::cmdViewResults_Click() {
    const std::optional<int> row = selectedEntry();
    if (!row)
        return;
    const ResultItem item = lstRes->entries().itemAt(*row);
    // The text is the one the last search stored for the entry's verse; a place it did not store
    // reads as empty.
    const QString verse = foundVerses_.at(item.verse);
    showResultPage(ResultMarkup::resultPage(cmbWhat->currentText(),
                                            {lstRes->entries().textAt(*row), verse}, foundBy_));
    yieldToEvents();
}

void frmFind::cmdReport_Click() {
    // When ResultMarkup judges the count long, the report is made only after a Yes.
    if (ResultMarkup::reportAsksFirst(lstRes->count()) &&
        message(QMessageBox::Information, GuiStrings::longReportQuestion(),
                QMessageBox::Yes | QMessageBox::No, QStringLiteral("Confirm")) != QMessageBox::Yes)
        return;
    setCursor(Qt::WaitCursor);
    QList<ResultMarkup::Result> results;
    results.reserve(lstRes->count());
    const ResultList& entries = lstRes->entries();
    // Each entry is paired with its stored verse text, in list order.
    for (int row = 0; row < entries.count(); ++row) {
        const ResultItem item = entries.itemAt(row);
        results.append({entries.textAt(row), foundVerses_.at(item.verse)});
    }
    showResultPage(ResultMarkup::report(cmbWhat->currentText(), results, foundBy_));
    yieldToEvents();
    unsetCursor();
    yieldToEvents();
}

void frmFind::lstRes_Click() {
    const bool selected = selectedEntry().has_value();
    cmdViewResults->setEnabled(selected);
    cmdGoto->setEnabled(selected);
    // Report needs only entries; View and Go to need a selection.
    cmdReport->setEnabled(lstRes->count() > 0);
}

void frmFind::cmdReset_Click() {
    // Reset clears the list and the keyword, not foundVerses_ or the chosen scope.
    lstRes->entries().clear();
    cmbWhat->clear();
    cmbWhat->setEditText(QString());
    lstRes_Click();
}

void frmFind::cmdCancel_Click() {
    // Only sets the flag; the running search reads it after its next yield or match and asks
    // before stopping.
    CancelSearch = true;
}

void frmFind::chkIncludeAllChapters_Click() {
    const bool all = chkIncludeAllChapters->isChecked();
    // The chapter box is usable only when not all chapters are searched, and checking the box goes
    // back to the whole-Quran item.
    cmbChapters->setEnabled(!all);
    if (all)
        cmbChapters->setCurrentIndex(kWholeQuranItem);
}

void frmFind::Label1_MouseDown() {
    chkIncludeAllChapters->setChecked(!chkIncludeAllChapters->isChecked());
}

bool frmFind::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonPress) {
        Label1_MouseDown(); // any mouse button
        // The press is consumed, so the label does nothing else with it.
        return true;
    }
    if (watched == lstRes && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter with no selection goes on to the list's own handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && selectedEntry()) {
            cmdGoto_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmFind::cmdGoto_Click() {
    const std::optional<int> row = selectedEntry();
    if (!row)
        return;
    const ResultItem item = lstRes->entries().itemAt(*row);
    // The window is minimized first, and Go to stays disabled while the reader moves.
    showMinimized();
    cmdGoto->setEnabled(false);
    if (!reader_.goToVerse(item.verse.sura, item.verse.verse))
        message(QMessageBox::NoIcon, QStringLiteral(" found"), QMessageBox::Ok);
    cmdGoto->setEnabled(true);
}

void frmFind::closeEvent(QCloseEvent* event) {
    if (searching_) {
        // The search runs in a handler of this window: it stops at its next
        // match and the window goes then.
        closeRequested_ = true;
        CancelSearch = true;
        hide();
        // Ignoring the event keeps the window alive for the running handler; hide makes it look
        // closed at once, and confirmCancel stops without asking because closeRequested_ is set.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
