#pragma once
// The name of the system Featherly runs on, for the splash and About: a program that says it is
// for another system than the one under it reads as the wrong download.
#include <QString>
#include <QSysInfo>

namespace featherly {

inline QString systemName() {
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#else
    return QSysInfo::kernelType();
#endif
}

}  // namespace featherly
