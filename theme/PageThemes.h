#pragma once

#include "ReadingTheme.h"

#include <QPalette>

class QWidget;
class QWebEngineProfile;

// Puts a theme on the program's pages: every page a view of `profile`
// loads from now on carries it, and, when `restyleShownPages`, so do the
// pages of the views on screen.  At start-up no page is shown yet: styling a
// view's page while its first page loads unsettles where that page scrolls.
namespace PageThemes {

void apply(ReadingTheme::Kind kind, QWebEngineProfile* profile, bool restyleShownPages = true);
// The main window `window` and its menus in the theme's colours (its tree,
// bars, lists and open menus); Day gives them the desktop's again.  The
// dialogs keep the desktop's: they draw grounds of their own.
void colourWindow(ReadingTheme::Kind kind, QWidget* window);
// The desktop's own palette (the application's, which no theme changes).
QPalette desktopPalette();
// The drawn parts of `window` that no palette reaches: its framed panels
// (xpFrame) take the theme's colours, and its ground picture (a label named
// "Image1") sits faintly on the theme's ground; Day gives both back as made.
void colourDrawnParts(ReadingTheme::Kind kind, QWidget* window);

} // namespace PageThemes
