// The picture loader: a file's error comes back as the picture classes give it, a picture decoded
// ahead is used as it is, and the store keeps no more than its capacity.
#include "platform/Files.h"
#include "platform/PictureLoader.h"

#include "support/TestFolder.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Builds a request for a 30 by 20 picture with a transition, so both the still and the transition
// of each result can be checked against that size.
platform::PictureRequest Request(const QString& file, QSize size = QSize(30, 20))
{
    platform::PictureRequest r;
    r.fileName = file;
    r.size = size;
    r.transition = true;
    return r;
}

// Saves a 64 by 48 PNG of one solid colour, so any pixel of the scaled result must carry that
// colour; returns the full path.
QString WritePng(const TestFolder& folder, const QString& name, const QColor& colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    const QString file = folder.path(name);
    image.save(file, "PNG");
    return file;
}

TEST(PictureLoaderTest, AFileThatCannotBeShownGivesThePictureClassesError)
{
    TestFolder folder;
    QFile broken(folder.path("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no picture");
    broken.close();
    // A small picture padded far past any real one: refused unread.
    const QString huge = WritePng(folder, "huge.png", Qt::red);
    // Padding the valid PNG to one byte past kMaxPictureSize makes its size, not its content, the
    // only thing that can make it fail.
    ASSERT_TRUE(QFile::resize(huge, platform::Files::kMaxPictureSize + 1));
    const QStringList files
        = { folder.path("missing.png"), folder.path("game.xyz"), folder.path("broken.png"), huge };

    platform::PictureLoader loader(2);
    std::vector<platform::PictureRequest> requests;
    for (const QString& f : files)
        requests.push_back(Request(f));
    const auto results = loader.Load(requests);
    ASSERT_EQ(results.size(), std::size_t(files.size()));
    // The expected error comes from loading the same file directly with TPicture::FromFile; type
    // name plus message must equal what the loader's result rethrows, so the loader may not wrap
    // or reword the error.
    for (int i = 0; i < files.size(); ++i) {
        QString expected, got;
        try {
            platform::TPicture::FromFile(files[i]);
        } catch (const platform::Exception& e) {
            expected = QString::fromLatin1(typeid(e).name()) + e.message();
        }
        ASSERT_TRUE(results[std::size_t(i)]->Failed()) << qPrintable(files[i]);
        try {
            results[std::size_t(i)]->ThrowIfFailed();
        } catch (const platform::Exception& e) {
            got = QString::fromLatin1(typeid(e).name()) + e.message();
        }
        EXPECT_EQ(got, expected);
    }
}

TEST(PictureLoaderTest, APictureDecodedAheadIsTakenAsItIsAndTheStoreStaysWithinItsCapacity)
{
    TestFolder folder;
    std::vector<platform::PictureRequest> requests;
    for (int i = 0; i < 6; ++i)
        requests.push_back(Request(WritePng(folder, QStringLiteral("%1.png").arg(i), QColor(i * 40, 0, 0))));

    platform::PictureLoader loader(2);
    // Limits the store to four pictures, with a second limit of 1 << 20, that is 1048576.
    loader.SetCapacity(4, qint64(1) << 20);
    // WaitIdle lets the prefetch of the first two requests finish, so the next Load finds both
    // already decoded.
    loader.Prefetch([&] { return std::vector<platform::PictureRequest>(requests.begin(), requests.begin() + 2); });
    loader.WaitIdle();
    const auto ahead = loader.Load({ requests[0], requests[1] });
    const auto again = loader.Load({ requests[0], requests[1] });
    // Comparing the returned pointers shows the stored objects are handed out again rather than
    // decoded anew.
    EXPECT_EQ(ahead[0], again[0]);
    EXPECT_EQ(ahead[1], again[1]);

    // Six pictures with room for four forces the store to drop some, yet every result must still
    // come back whole.
    const auto all = loader.Load(requests);
    EXPECT_LE(loader.Kept(), 4);
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_FALSE(all[i]->Failed());
        EXPECT_EQ(all[i]->Still.Image().size(), QSize(30, 20));
        EXPECT_EQ(all[i]->Transition.size(), QSize(30, 20));
        // The colour at (5, 5) ties each result to its own file and order, e.g. file 3 must give
        // (120, 0, 0).
        EXPECT_EQ(all[i]->Still.Image().pixelColor(5, 5), QColor(int(i) * 40, 0, 0));
    }
}

} // namespace
