/*
 * Converts paths through QFile's own name encoding, passing lengths explicitly so that a path view
 * needs no terminating null.
 */
#include "core/ui/filepath.h"

#include <QByteArray>
#include <QFile>

namespace featherly {

std::string toFilePath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString fromFilePath(std::string_view path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace featherly
