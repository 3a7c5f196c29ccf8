#pragma once

#include <QString>

// The folder the program's file dialogs (favourites, added translations)
// open in: the reader's documents folder, or the home folder where the
// desktop names none or it does not exist; never the program's own folder.
QString readerDocumentsFolder();
