#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QRect;
class QStackedWidget;
class QWidget;
class Settings;

// The panes that features put beside the page (a commentary, the reader's
// notes, ...).  One is shown at a time, under its caption with a button that
// closes it; a grip between the page and the pane resizes it.  Which pane is
// shown and its width are kept in the settings, so the reader finds the
// window as it was left.  The main window's layout gives the page what the
// pane leaves (see splitForPane) and places the pane through place().
class SidePanes : public QObject {
    Q_OBJECT
public:
    static constexpr int kLeastWidth = 150;

    // The pane's parts become children of `client`, the window's client area.
    SidePanes(Settings& settings, QWidget* client, QObject* parent = nullptr);

    // Adds `content` under `name` (kept in the settings, never shown) with
    // its caption; the pane kept as shown is shown as soon as it is added.
    void addPane(const QString& name, const QString& caption, QWidget* content);
    // Shows the pane added under `name`; false for a name not added.
    bool show(const QString& name);
    void hide();
    // Shows the pane, or hides it when it is the one shown.
    void toggle(const QString& name);

    bool isShown() const { return !shown_.isEmpty(); }
    // The name of the pane shown; empty when none is.
    QString shownPane() const { return shown_; }
    // The width the reader gave the pane, in pixels (the layout may give it
    // less in a narrow window).
    int width() const { return width_; }
    void setWidth(int pixels);

    // Places the grip and the pane (the client's pixels).
    void place(const QRect& grip, const QRect& pane);
    QWidget* box() const { return box_; }
    QWidget* grip() const { return grip_; }
    QWidget* content(const QString& name) const { return panes_.value(name); }

signals:
    // A pane was shown, hidden or resized: the window lays itself out again.
    void layoutChanged();
    // The pane shown now; empty when the panes were hidden.
    void shownChanged(const QString& name);

private:
    void keep();
    // True when the width changed.
    bool resizeTo(int pixels);

    Settings& settings_;
    QWidget* box_;
    QWidget* grip_;
    QLabel* caption_;
    QStackedWidget* stack_;
    QMap<QString, QPointer<QWidget>> panes_;
    QMap<QString, QString> captions_;
    QString shown_;
    QString stored_; // the pane kept as shown, until it is added
    int width_;
};
