// A program folder for tests: settings, a skin of solid-colour pictures, configs with game files,
// and (for end-to-end runs) copies of the built programs.
#pragma once

#include "TestFolder.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QSize>

namespace testsupport {

using KeyValues = QList<QPair<QString, QString>>;

// The four bound keys of a skin.ini section, in the file's order.
KeyValues BoundsKeys(int top, int left, int width, int height);

class ProgramFolderFixture : public TestFolder {
public:
    // Kalvo.ini with these [Options] keys (and [ConfigDisplayName] keys when given).
    QString WriteSettings(const KeyValues& options, const KeyValues& configNames = {}) const;
    // An INI file of sections, each a list of keys, written as given (CRLF).
    QString WriteIni(const QString& relative, const QList<QPair<QString, KeyValues>>& sections) const;
    // A PNG of one colour.
    QString WritePicture(const QString& relative, const QColor& colour, QSize size = QSize(16, 16)) const;
    // A game file in Config/ConfigNN with the given [Game] keys.
    QString WriteGame(int config, const QString& entry, const KeyValues& keys) const;
    // Game "Game <number>" in the config, shown by a 64x48 picture of one colour.
    QString WritePictureGame(int config, int number, const QColor& colour) const;
    // Empty config folders 1..count.
    void MakeConfigs(int count) const;

    // Copies the built program (Kalvo or Brimset) and the media modules into the folder and
    // returns the program's path.
    QString CopyProgram(const QString& name) const;
};

// The build folder (KALVO_BINARY_DIR, set by ctest).
QString BinaryDir();

} // namespace testsupport
