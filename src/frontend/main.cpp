// Kalvo: the full-screen touch launcher.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Wendrix");
    return 0;
}
