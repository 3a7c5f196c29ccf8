#include "PageThemes.h"

#include "BrowserView.h"
#include "SuraPage.h"

#include "OleColor.h"
#include "xpFrame.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSet>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWidget>

namespace {

const QString kScriptName = QStringLiteral("miravel-reading-theme");

// The script runs once the document is parsed, before it is shown, in the
// application's world (the pages' own script is off); the body's markup
// may be replaced afterwards, the sheet in the head stays.
void install(QWebEngineProfile* profile, ReadingTheme::Kind kind) {
    QWebEngineScriptCollection* scripts = profile->scripts();
    for (const QWebEngineScript& old : scripts->find(kScriptName))
        scripts->remove(old);
    QWebEngineScript script;
    script.setName(kScriptName);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(ReadingTheme::applyScript(kind));
    scripts->insert(script);
}

QColor backgroundOf(ReadingTheme::Kind kind) {
    switch (kind) {
    case ReadingTheme::Kind::Sepia:
        return QColor(0xF4, 0xEC, 0xD8);
    case ReadingTheme::Kind::Night:
        return QColor(0x12, 0x12, 0x12);
    case ReadingTheme::Kind::Day:
        break;
    }
    return Qt::white;
}

} // namespace

namespace PageThemes {

void apply(ReadingTheme::Kind kind, QWebEngineProfile* profile, bool restyleShownPages) {
    QSet<QWebEngineProfile*> profiles;
    if (profile)
        profiles.insert(profile);
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        auto* view = qobject_cast<BrowserView*>(widget);
        if (!view || !view->page())
            continue;
        profiles.insert(view->page()->profile());
        // Before a page is drawn, the view shows this colour: no white
        // flash between the pages of a night.
        view->page()->setBackgroundColor(backgroundOf(kind));
        if (restyleShownPages)
            view->askScript(ReadingTheme::applyScript(kind), view, [](const QVariant&) {});
    }
    for (QWebEngineProfile* each : profiles) {
        install(each, kind);
        // The labels' colours are put on them by the sura page's sheet.
        SuraPage::installInto(each);
    }
}

QPalette desktopPalette() {
    // The themes colour the main window only, never the application.
    return QApplication::palette();
}

void colourDrawnParts(ReadingTheme::Kind kind, QWidget* window) {
    if (!window)
        return;
    const bool day = kind == ReadingTheme::Kind::Day;
    const ReadingTheme::PanelColours colours = ReadingTheme::panelColours(kind);
    const auto ole = [](const QColor& colour) {
        return rgbColour(colour.red(), colour.green(), colour.blue());
    };
    for (xpFrame* frame : window->findChildren<xpFrame*>()) {
        if (!day) {
            frame->setHeaderBackColor(ole(colours.window));
            frame->setHeaderFadeColor(ole(colours.window));
            frame->setHeaderTextColor(ole(colours.windowText));
            frame->setFooterBackColor(ole(colours.window));
            frame->setFooterFadeColor(ole(colours.window));
            frame->setFooterTextColor(ole(colours.windowText));
            frame->setContainerBackColor(ole(colours.base));
            frame->setContainerFadeColor(ole(colours.base));
            frame->setContainerForeColor(ole(colours.text));
            frame->setContainerBorderColor(ole(colours.windowText));
            frame->setCollapseButtonColor(ole(colours.windowText));
        }
        frame->setUseCustomColors(!day);
    }
    if (auto* ground = window->findChild<QLabel*>(QStringLiteral("Image1"))) {
        const QPixmap picture(QStringLiteral(":/ui/background.png"));
        if (day || picture.isNull()) {
            ground->setPixmap(picture);
        } else {
            QPixmap tinted(picture.size());
            tinted.fill(colours.window);
            QPainter painter(&tinted);
            painter.setOpacity(0.08); // the pattern shows, the light does not
            painter.drawPixmap(0, 0, picture);
            painter.end();
            ground->setPixmap(tinted);
        }
    }
}

void colourWindow(ReadingTheme::Kind kind, QWidget* window) {
    if (!window)
        return;
    const bool day = kind == ReadingTheme::Kind::Day;
    const QPalette palette = ReadingTheme::programPalette(kind, desktopPalette());
    // An open menu is a window of its own, which takes no colours from its
    // parent.
    QList<QWidget*> widgets{window};
    for (QMenu* menu : window->findChildren<QMenu*>())
        widgets.append(menu);
    for (QWidget* widget : widgets) {
        if (day)
            widget->setPalette(QPalette());
        else
            widget->setPalette(palette);
    }
}

} // namespace PageThemes
