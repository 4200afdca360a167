// Brimset: the launcher's configuration program.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Wendrix Config");
    return 0;
}
