/*
 * Tells a start-up file's kind from its path and head, then hands the path to the region or log
 * code, returning no result to the caller.
 */
#include "shell/ui/documentopening.h"

#include <QFile>
#include <QString>

#include "core/state.h"
#include "core/ui/windows.h"
#include "log/ui/logcommands.h"
#include "regions/ui/regioncommands.h"
#include "shell/documents.h"

namespace featherly {

void openDocument(const WindowContext& context, LogSession& log, QWidget* parent,
                  const QString& path) {
    // Only the kind check uses this locally encoded name; the handlers get the original QString.
    const std::string encoded = QFile::encodeName(path).toStdString();
    // The head counts too: a custom list saved as plain "Marsh", without .lst, still reaches the
    // first case.
    switch (documentKind(encoded, documentHead(encoded))) {
        case DocumentKind::CustomList:
            openCustomListFile(context, appState(), path, parent);
            break;
        case DocumentKind::EbirdCsv:
            importEbirdFileAndReport(log, parent, path);
            break;
    }
}

}  // namespace featherly
