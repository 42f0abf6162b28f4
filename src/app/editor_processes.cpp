// Further editors, each a process of its own.
#include "app/editor_processes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <cstdio>

namespace koraven::app {

// Launches one detached process per file, each given the same Qt options and then a single file
// name; a failed launch is reported and the loop goes on with the next file.
void startEditorsFor(const std::vector<std::string>& files, const std::vector<std::string>& qtArguments) {
  const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/koraven");
  const QString program = QFileInfo(beside).isExecutable() ? beside : QCoreApplication::applicationFilePath();
  for (const std::string& file : files) {
    QStringList arguments;
    for (const std::string& argument : qtArguments) arguments << QString::fromStdString(argument);
    // By the usual convention "--" ends the options, so a file named "-x.txt" can still follow as
    // a plain name.
    arguments << QStringLiteral("--") << QString::fromStdString(file);
    if (!QProcess::startDetached(program, arguments))
      std::fprintf(stderr, "koraven: could not start an editor for %s\n", file.c_str());
  }
}

}  // namespace koraven::app
