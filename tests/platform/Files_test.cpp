// Case-insensitive lookup, masks and the shared listing order.
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/PicShow.h"
#include "platform/Picture.h"
#include "platform/TextLines.h"
#include "support/TestFolder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

using namespace platform::Files;
using testsupport::TestFolder;

TEST(Files, SortOrder)
{
    // a10 before A2 shows that names compare character by character, not by number; _x comes
    // first, ahead of every letter here.
    QStringList names = {"b.ini", "B.ini", "a10.ini", "A2.ini", "_x.ini", "Zeta.INI", "alpha.ini"};
    SortNames(names);
    // Without regard to case; equal names apart from case by their bytes (upper case first).
    EXPECT_EQ(names, QStringList({"_x.ini", "a10.ini", "A2.ini", "alpha.ini", "B.ini", "b.ini", "Zeta.INI"}));
}

// The sort folds each name once; it must give the order of the comparison itself, also for
// letters whose case rules are not one to one (sharp s, final sigma, dotted and dotless i,
// ligatures) and letters outside the basic plane.
TEST(Files, SortWithFoldedKeysKeepsTheComparisonsOrder)
{
    const char32_t letters[] = {U'a', U'A', U'b', U's', U'S', 0xdf, 0x1e9e, 0x3c3, 0x3a3, 0x3c2, U'i', U'I', 0x130,
        0x131, 0xfb00, U'f', 0xe9, 0xc9, U'_', U'.', U'1', U'k', 0x212a, 0xb5, 0x3bc, 0x10400, 0x10428, 0x1f600};
    // A fixed seed makes every round repeatable, so a failure can be rerun by its round number.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        QStringList names;
        for (int n = 0; n < 60; ++n) {
            std::u32string name;
            // One to four characters from the table, sixty names a round, so many names are equal
            // apart from case or folding.
            for (int i = 0, length = 1 + int(random() % 4); i < length; ++i)
                name += letters[random() % std::size(letters)];
            names << QString::fromUcs4(name.data(), qsizetype(name.size()));
        }
        QStringList expected = names;
        // The reference is a stable sort with the plain comparison; SortNames must match it entry
        // for entry, so names the comparison holds equal must also keep their input order.
        std::stable_sort(expected.begin(), expected.end(), NameLess);
        SortNames(names);
        ASSERT_EQ(names, expected) << "round " << round;
    }
}

TEST(Files, MaskTable)
{
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // Name and mask are both matched without case; Forward.* takes a name with no extension, *
    // takes the empty name, a star spans further dots (x.tar.gz), yet *.ini refuses game.ini.bak
    // and 1.* refuses 12.jpg.
    const Case cases[] = {
        {"Forward.png", "Forward.*", true},  {"FORWARD.PNG", "forward.*", true},
        {"Forward", "Forward.*", true},      {"ForwardDown.png", "Forward.*", false},
        {"game.ini", "*.ini", true},         {"game.INI", "*.ini", true},
        {"game.ini.bak", "*.ini", false},    {"1.jpg", "1.*", true},
        {"12.jpg", "1.*", false},            {"a.b.c", "*.c", true},
        {"abc", "a?c", true},                {"ac", "a?c", false},
        {"anything", "*", true},             {"", "*", true},
        {"x.tar.gz", "x.*", true},           {"NextMp3.png", "NextMP3.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(Files, ResolvePathFindsEachComponentWithoutCase)
{
    TestFolder dir;
    dir.write("Skins/Default/NextMp3.png", "x");
    EXPECT_EQ(ResolvePath(dir.path("skins/DEFAULT/nextmp3.PNG")), dir.path("Skins/Default/NextMp3.png"));
    // Missing parts keep the spelling given, so new files get their designed name.
    EXPECT_EQ(ResolvePath(dir.path("skins/default/Snapshots/New.jpg")), dir.path("Skins/Default/Snapshots/New.jpg"));
    // Backslashes are taken as separators, and a trailing one comes back as a slash.
    EXPECT_EQ(ResolvePath(dir.path("skins\\default\\")), dir.path("Skins/Default/"));
}

TEST(Files, ResolvePathPrefersTheExactName)
{
    TestFolder dir;
    dir.makeFolder("snapshots");
    dir.makeFolder("Snapshots");
    // With two folders that differ only in case, an exactly spelled name is found as given.
    EXPECT_EQ(ResolvePath(dir.path("snapshots")), dir.path("snapshots"));
    EXPECT_EQ(ResolvePath(dir.path("SNAPSHOTS")), dir.path("Snapshots"));
}

TEST(Files, ListKinds)
{
    TestFolder dir;
    dir.write("Config01/b.ini", "");
    dir.write("Config01/A.INI", "");
    dir.write("Config01/.hidden.ini", "");
    dir.write("Config01/notes.txt", "");
    dir.makeFolder("Config01/folder.ini");
    const QString folder = dir.path("config01");
    // The folder itself is looked up without case; dot files need ListHidden, the folder named
    // folder.ini shows only for ListFolders, and ListAll with * gives all five entries, hidden
    // file and folder alike.
    EXPECT_EQ(List(folder, "*.ini", ListFiles), QStringList({"A.INI", "b.ini"}));
    EXPECT_EQ(List(folder, "*.ini", ListFiles | ListHidden), QStringList({".hidden.ini", "A.INI", "b.ini"}));
    EXPECT_EQ(List(folder, "*.ini", ListFolders), QStringList({"folder.ini"}));
    EXPECT_EQ(List(folder, "*", ListAll).size(), 5);
    EXPECT_TRUE(List(dir.path("missing"), "*", ListAll).isEmpty());
}

TEST(Files, ReadRegularFileTakesNoMoreThanItsLimit)
{
    TestFolder dir;
    const QString fifo = dir.path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString sparse = dir.write("sparse", "head");
    // The size claims 2 GiB while almost nothing is stored, so the refusal below can only come
    // from the size, before any reading.
    ASSERT_TRUE(QFile::resize(sparse, qint64(2) << 30)); // 2 GiB, nothing of it on disk
    struct Case {
        QString path;
        qint64 limit;
        std::optional<QByteArray> bytes;
        ReadFailure failure;
    };
    // The limit is inclusive: ten bytes pass a limit of 10 and fail one of 9; an empty file under
    // limit 0 gives an empty array rather than none; a FIFO, which could block a reader, and a
    // folder give NotRegular.
    const Case cases[] = {
        { dir.write("ten", "0123456789"), 10, "0123456789", ReadFailure::None },
        { dir.path("ten"), 9, std::nullopt, ReadFailure::TooLarge },
        { dir.write("empty", ""), 0, "", ReadFailure::None },
        { sparse, 16 << 20, std::nullopt, ReadFailure::TooLarge },
        { dir.path("missing"), 10, std::nullopt, ReadFailure::Missing },
        { fifo, 10, std::nullopt, ReadFailure::NotRegular },
        { dir.makeFolder("folder"), 10, std::nullopt, ReadFailure::NotRegular },
    };
    for (const Case& c : cases) {
        // Starts as Unreadable, which no case expects, so each case shows the function writes its
        // own answer, None included.
        ReadFailure failure = ReadFailure::Unreadable;
        EXPECT_EQ(ReadRegularFile(c.path, c.limit, &failure), c.bytes) << c.path.toStdString();
        EXPECT_EQ(failure, c.failure) << c.path.toStdString();
    }
}

// A file padded far past anything of its kind (as a picture padded to gigabytes) is refused
// without being read, with the error the reader gives for a file it cannot read.
TEST(Files, EveryReaderRefusesAFileLargerThanItsKind)
{
    TestFolder dir;
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_RGB32).save(&png, "PNG");
    using Refused = std::function<bool(const QString&)>;
    // True for an open error or for a platform exception whose message says too large; false when
    // the read passes; any other exception leaves the lambda.
    const auto throws = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const platform::EFOpenError&) {
            return true;
        } catch (const platform::Exception& e) {
            return e.message().contains("too large"); // the transition control's own message
        }
        return false;
    };
    struct Case {
        const char* file;
        QByteArray bytes;
        qint64 limit;
        Refused refused;
    };
    const Case cases[] = {
        { "Game.ini", "[Game]\r\nDisplayName=Pac\r\n", kMaxIniFileSize,
            [](const QString& f) {
                // The INI reader throws nothing here: a refused file shows as the default value
                // coming back instead of the stored name.
                return platform::IniFile(f).ReadString("Game", "DisplayName", "none") == "none";
            } },
        { "ImageExt.txt", "*.png\r\n", kMaxListFileSize,
            [&](const QString& f) { return throws([&] { platform::ReadTextLines(f); }); } },
        { "picture.png", png.data(), kMaxPictureSize,
            [&](const QString& f) { return throws([&] { platform::TPicture::FromFile(f); }); } },
        { "show.png", png.data(), kMaxPictureSize,
            [&](const QString& f) {
                platform::PicShow show;
                return throws([&] { show.LoadPicture(f); });
            } },
    };
    for (const Case& c : cases) {
        const QString file = dir.write(c.file, c.bytes);
        // Each file must read at its real size first, so a later refusal can only come from its
        // size.
        EXPECT_FALSE(c.refused(file)) << c.file << " at its real size";
        // Resizing pads the file past its contents, making it exactly one byte larger than its
        // kind allows.
        ASSERT_TRUE(QFile::resize(file, c.limit + 1));
        EXPECT_TRUE(c.refused(file)) << c.file << " one byte past its limit";
    }
}
