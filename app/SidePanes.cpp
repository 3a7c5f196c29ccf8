/*
 * Builds one pane box (caption, close button, and a stack holding each added content) and a drag
 * grip as children of the client, both hidden until a pane is shown. show, hide and resizeTo emit
 * layoutChanged, so the window lays itself out again and calls place with the new rectangles. The
 * shown name is saved through keep. The width is saved by setWidth, or once a grip drag ends.
 * stored_ holds the name read from the settings, so that the pane shows whenever addPane brings
 * it, in whatever order panes are added.
 */
#include "SidePanes.h"

#include "AppLog.h"
#include "Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMostWidth = 4000;

// The grip between the page and the pane: dragging it moves the pane's edge.
class PaneGrip : public QWidget {
public:
    // dragged gets the horizontal movement since the last move, in screen pixels; released runs
    // once, at the end of a left-button drag.
    PaneGrip(QWidget* parent, std::function<void(int)> dragged, std::function<void()> released)
        : QWidget(parent), dragged_(std::move(dragged)), released_(std::move(released)) {
        setCursor(Qt::SplitHCursor);
        setAccessibleName(QStringLiteral("Pane width"));
        setToolTip(QStringLiteral("Drag to resize the pane"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            pressedAt_ = event->globalPosition().toPoint().x();
    }
    // pressedAt_ advances with each move, so the steps add up: a press at 500, then moves to 490
    // and 485, send -10 and -5.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (pressedAt_ < 0)
            return;
        const int x = event->globalPosition().toPoint().x();
        dragged_(x - pressedAt_);
        pressedAt_ = x;
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (pressedAt_ >= 0)
            released_();
        pressedAt_ = -1;
    }

private:
    std::function<void(int)> dragged_;
    std::function<void()> released_;
    int pressedAt_ = -1;
};

} // namespace

SidePanes::SidePanes(Settings& settings, QWidget* client, QObject* parent)
    : QObject(parent), settings_(settings) {
    box_ = new QWidget(client);
    box_->setObjectName(QStringLiteral("sidePane"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* heading = new QHBoxLayout;
    caption_ = new QLabel(box_);
    auto* close = new QToolButton(box_);
    close->setText(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setAutoRaise(true);
    connect(close, &QToolButton::clicked, this, &SidePanes::hide);
    heading->addWidget(caption_, 1);
    heading->addWidget(close);
    column->addLayout(heading);
    stack_ = new QStackedWidget(box_);
    column->addWidget(stack_, 1);
    box_->hide();

    grip_ = new PaneGrip(
        client,
        [this](int dx) {
            // The pane's edge follows the pointer: right narrows the pane.
            resizeTo(box_->width() - dx);
        },
        // Kept once the reader lets go, not at every move.
        [this] { settings_.save(Setting::SidePaneWidth, QString::number(width_)); });
    grip_->hide();

    bool ok = false;
    const int stored = settings_.text(Setting::SidePaneWidth).toInt(&ok);
    // A stored number is clamped, so 50 reads as 150 and 9000 as 4000; a non-number falls back to
    // the setting's default text.
    width_ = ok ? std::clamp(stored, kLeastWidth, kMostWidth)
                : QString::fromLatin1(Setting::SidePaneWidth.defaultText).toInt();
    if (!ok)
        qCInfo(lcApp) << "stored pane width not a number, read as" << width_;
    stored_ = settings_.text(Setting::SidePane);
}

void SidePanes::addPane(const QString& name, const QString& caption, QWidget* content) {
    // The first content added under a name stays; later ones with the same name, empty names and
    // null contents are ignored.
    if (name.isEmpty() || !content || panes_.contains(name))
        return;
    stack_->addWidget(content);
    panes_.insert(name, content);
    captions_.insert(name, caption);
    if (name == stored_)
        show(name);
}

bool SidePanes::show(const QString& name) {
    QWidget* content = panes_.value(name);
    if (!content)
        return false;
    stack_->setCurrentWidget(content);
    caption_->setText(captions_.value(name));
    box_->setAccessibleName(captions_.value(name));
    // Showing the pane already shown refreshes it but emits nothing.
    const bool changed = shown_ != name;
    shown_ = name;
    box_->show();
    grip_->show();
    keep();
    if (changed) {
        emit layoutChanged();
        emit shownChanged(name);
    }
    return true;
}

void SidePanes::hide() {
    // With nothing shown there is nothing to hide, and no signal is sent.
    if (shown_.isEmpty())
        return;
    shown_.clear();
    box_->hide();
    grip_->hide();
    keep();
    emit layoutChanged();
    emit shownChanged(QString());
}

void SidePanes::toggle(const QString& name) {
    if (shown_ == name)
        hide();
    else
        show(name);
}

void SidePanes::setWidth(int pixels) {
    if (resizeTo(pixels))
        settings_.save(Setting::SidePaneWidth, QString::number(width_));
}

bool SidePanes::resizeTo(int pixels) {
    // Saving is left to the callers, so a drag writes the settings only on release.
    const int width = std::clamp(pixels, kLeastWidth, kMostWidth);
    if (width == width_)
        return false;
    width_ = width;
    emit layoutChanged();
    return true;
}

void SidePanes::place(const QRect& grip, const QRect& pane) {
    grip_->setGeometry(grip);
    box_->setGeometry(pane);
}

void SidePanes::keep() {
    // stored_ follows shown_, so once the reader has hidden or changed the pane, adding the pane
    // kept earlier no longer shows it.
    stored_ = shown_;
    if (settings_.text(Setting::SidePane) != shown_)
        settings_.save(Setting::SidePane, shown_);
}
