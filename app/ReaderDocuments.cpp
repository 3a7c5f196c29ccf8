/*
 * Returns the platform's documents folder when one is reported and exists; otherwise it logs this
 * and falls back to the home folder.
 */
#include "ReaderDocuments.h"

#include "AppLog.h"

#include <QDir>
#include <QStandardPaths>

QString readerDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    qCInfo(lcApp) << "no documents folder; file dialogs open in the home folder";
    return QDir::homePath();
}
