/*
 * Entry point of the desktop program. A lone --help, -h or --version word is answered on standard
 * output before Qt starts. Otherwise Qt's application object is created and named, and the
 * program's Application is started with the command line. It then runs in Qt's event loop and is
 * told to exit when the loop ends.
 */
#include <QApplication>
#include <QSettings>
#include <iostream>
#include <string_view>

#include "app/application.h"
#include "version.h"

namespace {

constexpr const char* kUsage =
    "usage: wrimple [PICTURE]\n"
    "\n"
    "Starts the desktop program; a PICTURE (BMP, JPEG, PNG, TIFF, TGA or PCX) named\n"
    "here is opened at once.\n"
    "\n"
    "  --help, -h   this text\n"
    "  --version    the program's version\n";

// --help and --version answer without a window, so they work without a display.
bool AnswersAtOnce(int argc, char** argv) {
  // Only a single argument is considered, so a picture path or several words start the window.
  if (argc != 2) return false;
  const std::string_view word = argv[1];
  if (word == "--version") std::cout << "wrimple " << wrimple::kVersion << '\n';
  else if (word == "--help" || word == "-h") std::cout << kUsage;
  else return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnswersAtOnce(argc, argv)) return 0;
  QApplication qt(argc, argv);
  QApplication::setOrganizationName("Ardlow Lumenfold");
  QApplication::setApplicationName("wrimple32");
  QApplication::setApplicationVersion(wrimple::kVersion);
  // The organization and application names are set before this, because a default-constructed
  // QSettings locates its store by them.
  QSettings settings;
  wrimple::app::Application app(settings);
  wrimple::app::InstallCommandHandlers(app);
  // A failed start-up ends the program with status 1 before the event loop runs.
  if (!app.StartUp(QApplication::arguments())) return 1;
  const int status = QApplication::exec();
  // Exit runs after the loop returns, and the loop's status becomes the process's.
  app.Exit();
  return status;
}
