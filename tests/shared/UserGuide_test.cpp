// The user's guide in docs/ documents every key users set: the settings keys from the settings
// table, and the game file and skin.ini keys as the programs' own writers write them.
#include "shared/GameFile.h"
#include "shared/SettingsFile.h"
#include "shared/SkinFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using testsupport::TestFolder;

namespace {

// The text of docs/*.md.
QString GuideText()
{
    // An unset KALVO_SOURCE_DIR yields the path "/docs", and files that fail to open are skipped
    // silently.
    const QDir docs(qEnvironmentVariable("KALVO_SOURCE_DIR") + "/docs");
    QString text;
    // All .md files are joined in directory listing order, with a newline after each.
    for (const QString& name : docs.entryList({"*.md"}, QDir::Files)) {
        QFile f(docs.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll()) + u'\n';
    }
    return text;
}

// Every table row of the guide.
QStringList GuideRows()
{
    QStringList rows;
    // Only lines whose very first character is '|' count, so an indented table row is not
    // collected.
    for (const QString& line : GuideText().split(u'\n'))
        if (line.startsWith(u'|'))
            rows << line.trimmed();
    return rows;
}

// Rows whose first cell is the name, or starts with it followed by " .." (a numbered range).
QStringList RowsOf(const QStringList& rows, const QString& name)
{
    QStringList found;
    for (const QString& row : rows) {
        // A row starts with '|', so section 0 is empty and section 1 is the first cell. For
        // example, "| Image01 .. Image12 | ..." matches the name "Image01".
        const QString first = row.section(u'|', 1, 1).trimmed();
        if (first == name || first.startsWith(name + QStringLiteral(" ..")))
            found << row;
    }
    return found;
}

bool Mentions(const QString& row, const QString& key)
{
    // The key is regex-escaped and bounded by \b, so "Top" matches a row mentioning Top but not
    // one with only "Topmost".
    return row.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(key))));
}

// The sections of an INI file with their keys, in file order.
QList<QPair<QString, QStringList>> Sections(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QPair<QString, QStringList>> out;
    // Key lines before the first header are dropped, and a key is the text before the first '='. A
    // file that cannot be opened gives an empty list.
    for (QString line : QString::fromUtf8(f.readAll()).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            out.append({line.mid(1, line.size() - 2), {}});
        else if (line.contains(u'=') && !out.isEmpty())
            out.last().second << line.section(u'=', 0, 0).trimmed();
    }
    return out;
}

} // namespace

TEST(UserGuide, DocumentsEverySettingsKey)
{
    const QStringList rows = GuideRows();
    ASSERT_FALSE(rows.isEmpty()) << "no docs/*.md tables below KALVO_SOURCE_DIR";
    // Each option from the settings table needs a row whose first cell is its name, or a numbered
    // range starting with it.
    for (const SettingsFile::OptionKey& key : SettingsFile::Keys())
        EXPECT_FALSE(RowsOf(rows, key.name).isEmpty()) << "[Options] " << key.name;
    EXPECT_TRUE(GuideText().contains("## [ConfigDisplayName]"));
}

TEST(UserGuide, DocumentsEveryGameFileKey)
{
    TestFolder folder;
    const QString file = folder.path("Game.ini");
    GameFile::EditorEntry entry;
    // Calling every writer on one file gathers all the keys the game writers produce into one
    // [Game] section. The minimum of 11 keys keeps a missing or partial file from passing.
    GameFile::WriteEditorFields(file, entry);
    GameFile::WriteNewGame(file, "Name", "/bin/true", "", "/x.png");
    GameFile::WriteImage(file, "/x.png");
    GameFile::WriteLaunchImage(file, "/y.png");
    GameFile::WritePreGameProgram(file, "/bin/true");
    const auto sections = Sections(file);
    ASSERT_EQ(sections.size(), 1);
    ASSERT_EQ(sections[0].first, GameFile::kSection);
    ASSERT_GE(sections[0].second.size(), 11);
    const QStringList rows = GuideRows();
    for (const QString& key : sections[0].second)
        EXPECT_FALSE(RowsOf(rows, key).isEmpty()) << "[Game] " << key.toStdString();
}

TEST(UserGuide, DocumentsEverySkinSectionAndKey)
{
    TestFolder folder;
    const QString common = SkinFile::CommonFile(folder.path(), "Skin");
    folder.makeFolder("Skins/Skin");
    SkinFile::Layout layout;
    // One game slot and one config slot make each numbered section appear once, as Image01,
    // Label01, ConfigImage01 and ConfigLabel01.
    layout.NumberOfImages = 1;
    layout.NumberOfConfigs = 1;
    layout.Images = layout.Labels = {SkinFile::Bounds{}};
    layout.ConfigImages = layout.ConfigLabels = {SkinFile::Bounds{}};
    SkinFile::WriteLayout(common, layout);
    // The animation and the limits go into the same common file, so their sections and keys must
    // be documented too.
    SkinFile::WriteConfigAnimation(common, SkinFile::ConfigAnimation{});
    SkinFile::SaveLimits(folder.path(), "Skin", 12, 10);
    const auto sections = Sections(common);
    ASSERT_GE(sections.size(), 20);

    const QStringList rows = GuideRows();
    for (const auto& [section, keys] : sections) {
        // A section counts as documented by a row whose first cell names it.
        const QStringList sectionRows = RowsOf(rows, section);
        ASSERT_FALSE(sectionRows.isEmpty()) << "skin.ini [" << section.toStdString() << "]";
        for (const QString& key : keys) {
            // A key is documented in its section's row, or in a table of its own (the font keys).
            const bool inSection = std::any_of(sectionRows.begin(), sectionRows.end(),
                                               [&](const QString& row) { return Mentions(row, key); });
            EXPECT_TRUE(inSection || !RowsOf(rows, key).isEmpty())
                << "skin.ini [" << section.toStdString() << "] " << key.toStdString();
        }
    }
}

TEST(UserGuide, DocumentsEverySectionOfThePadAndMenuLayouts)
{
    const QString skin = qEnvironmentVariable("KALVO_SOURCE_DIR") + "/data/Skins/Default/";
    const QStringList rows = GuideRows();
    // These layout files are read from the shipped default skin rather than produced by a writer.
    // Each key must appear somewhere in the guide as a whole table cell, "| key |".
    for (const char* file : {"PincodeImages/skin.ini", "ShutdownImages/skin.ini"}) {
        const auto sections = Sections(skin + file);
        ASSERT_FALSE(sections.isEmpty()) << file;
        for (const auto& [section, keys] : sections) {
            EXPECT_FALSE(RowsOf(rows, section).isEmpty()) << file << " [" << section.toStdString() << "]";
            for (const QString& key : keys)
                EXPECT_TRUE(rows.join(u'\n').contains("| " + key + " |")) << file << " " << key.toStdString();
        }
    }
}
