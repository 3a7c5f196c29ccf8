#pragma once

struct SubsystemHost;

// The page's keys as menu entries, so that a reader finds them without the
// help file: the next and previous verse in Tools (with the other go-tos),
// "Copy Verse" in File, the zoom in View.  The keys stay the page's own (they work while the page
// has the keyboard and leave the sura tree's keys alone); the menus show them and run the same
// actions, which leave the keyboard on the page.
namespace ReadingCommandId {
enum : int {
    NextVerse = 601,
    PreviousVerse = 602,
    CopyVerse = 603,
    ZoomIn = 604,
    ZoomOut = 605,
    ActualSize = 606,
};
}

void installReadingCommands(SubsystemHost& host);
