#pragma once

class AppContext;
class QStatusBar;
class QuranReader;
class QWidget;
class ReadingView;
class SidePanes;
class SuraPage;

// What a subsystem (search, bookmarks, the settings dialog, ...) is handed
// when the main window installs it: the run's context (settings, captions,
// sura catalogue, text libraries, command table) where it adds its command
// rows and handlers, the reader that shows pages and verses, the reading
// view with the current verse and its verse actions, the main window as the
// owner of the windows it opens, the status bar for its panels and notes,
// the sura page for what it reads or marks on it, and the side panes for a
// pane of its own beside the page.
struct SubsystemHost {
    AppContext& context;
    QuranReader& reader;
    ReadingView& view;
    QWidget* mainWindow;
    QStatusBar& statusBar;
    SuraPage& page;
    SidePanes& panes;
};
