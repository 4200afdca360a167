// Silent video: every container loops frame-exact and reports its end when played once, files
// that cannot be played fail at once or end cleanly, and the window's clicks and picture.
#include "platform/VideoWindow.h"
#include "support/TestFolder.h"
#include "support/Videos.h"
#include "support/WaitUntil.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using platform::FilterGraph;
using platform::VideoWindow;
using testsupport::kVideoKinds;

namespace {

// Ramp wraps modulo this count, so the frame after 7 is expected to be 0 again.
constexpr int kFrames = 8;

class VideoTest : public ::testing::Test {
protected:
    // Every video is made here, before any decoding thread starts: the ffmpeg command is started
    // by forking, and a fork is only safe (and checkable by the thread checker) while the process
    // has one thread.
    static void SetUpTestSuite()
    {
        // Allocated on the heap and held in a static, so the videos outlive each test and are made
        // once per suite; TearDownTestSuite deletes them.
        folder = new testsupport::TestFolder();
        for (const auto& kind : kVideoKinds)
            testsupport::MakeVideo(folder->path(), "ramp", kind, kFrames);
        // Besides the 8-frame ramp in every kind, 1-, 40- and 3-frame files are made for the
        // one-frame and file-swap tests.
        testsupport::MakeVideo(folder->path(), "one", kVideoKinds[0], 1);
        testsupport::MakeVideo(folder->path(), "long", kVideoKinds[0], 40);
        testsupport::MakeVideo(folder->path(), "short", kVideoKinds[0], 3);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static QString Video(const testsupport::VideoKind& kind) { return Video("ramp", kind); }
    // Names a made video as "<name>.<extension>", for example the "short" video in the first kind.
    static QString Video(const char* name, const testsupport::VideoKind& kind = kVideoKinds[0])
    {
        return folder->path(name) + "." + kind.extension;
    }

    void SetUp() override
    {
        window.resize(64, 48);
        // graph and window are fixture members, so each test starts with a fresh pair already
        // joined.
        window.SetFilterGraph(&graph);
    }

    // The frame numbers of the next `count` frames the window takes.
    std::vector<int> Frames(int count)
    {
        // The spy is created on entry, so only frames taken after the call are counted.
        std::vector<int> seen;
        QSignalSpy spy(&window, &VideoWindow::FrameChanged);
        while (static_cast<int>(seen.size()) < count) {
            // Frames already queued in the spy are taken without waiting. A 5 s silence ends the
            // loop early, so a short result fails the comparison instead of hanging the test.
            if (spy.isEmpty() && !spy.wait(5000))
                break;
            spy.removeFirst();
            // The frame number is read back from the picture itself, not from a counter.
            seen.push_back(testsupport::FrameLevel(window.CurrentFrame()));
        }
        return seen;
    }

    static inline testsupport::TestFolder* folder = nullptr;
    FilterGraph graph;
    VideoWindow window; // never shown: frames reach it all the same
};

// Expected frame numbers from `from` on, wrapping at kFrames, for example Ramp(6, 4) gives 6, 7,
// 0, 1.
std::vector<int> Ramp(int from, int count)
{
    std::vector<int> r;
    for (int i = 0; i < count; ++i)
        r.push_back((from + i) % kFrames);
    return r;
}

} // namespace

TEST_F(VideoTest, EveryContainerLoopsFrameExact)
{
    for (const auto& kind : kVideoKinds) {
        SCOPED_TRACE(kind.extension);
        ASSERT_TRUE(graph.RenderFile(Video(kind)));
        graph.SetFrameStepping(true);
        graph.SetLoop(true);
        QSignalSpy ended(&graph, &FilterGraph::DSEvent);
        graph.Play();
        // 2 * 8 + 3 = 19 frames cover two full loops and three more, so the wrap from 7 to 0 is
        // checked twice.
        EXPECT_EQ(Frames(kFrames * 2 + 3), Ramp(0, kFrames * 2 + 3));
        EXPECT_EQ(window.CurrentFrame().size(), QSize(64, 48));
        EXPECT_EQ(ended.count(), 0);
    }
}

TEST_F(VideoTest, PlayedOnceEveryContainerEndsAfterItsLastFrameAndPlaysAgainFromTheStart)
{
    for (const auto& kind : kVideoKinds) {
        SCOPED_TRACE(kind.extension);
        ASSERT_TRUE(graph.RenderFile(Video(kind)));
        graph.SetFrameStepping(true);
        graph.SetLoop(false);
        QSignalSpy ended(&graph, &FilterGraph::DSEvent);
        graph.Play();
        EXPECT_EQ(Frames(kFrames), Ramp(0, kFrames));
        // The end event may already have arrived while Frames was waiting, so the count is checked
        // before waiting.
        ASSERT_TRUE(ended.count() == 1 || ended.wait(5000));
        // The event carries the graph first and the event code second.
        EXPECT_EQ(ended.at(0).at(1).toInt(), FilterGraph::kEcComplete);
        EXPECT_EQ(qvariant_cast<FilterGraph*>(ended.at(0).at(0)), &graph);
        // The looping of the slots: back to the start and play again.
        graph.SeekToStart();
        graph.Play();
        EXPECT_EQ(Frames(3), Ramp(0, 3));
    }
}

TEST_F(VideoTest, PlaysInRealTimeAndKeepsTheLastFrame)
{
    // Resized before rendering, so the frame size checked below shows that frames are scaled to
    // the window's current size.
    window.resize(32, 24);
    ASSERT_TRUE(graph.RenderFile(Video(kVideoKinds[2])));
    QSignalSpy ended(&graph, &FilterGraph::DSEvent);
    graph.Play();
    EXPECT_EQ(graph.GetState(), FilterGraph::State::Running);
    ASSERT_TRUE(ended.wait(5000));
    // Without frame stepping it plays in real time, and after the end the last frame (7) stays in
    // the window.
    EXPECT_EQ(testsupport::FrameLevel(window.CurrentFrame()), kFrames - 1);
    EXPECT_EQ(window.CurrentFrame().size(), QSize(32, 24)); // scaled to the window
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(testsupport::FrameLevel(shown), kFrames - 1);
    // Played once, it stays at its end until sent back.
    graph.Play();
    // A second Play on a finished, non-looping graph must not end again within 300 ms.
    EXPECT_FALSE(ended.wait(300));
}

TEST_F(VideoTest, PauseFromAStopShowsTheFirstFrameAndStopGoesBackToTheStart)
{
    ASSERT_TRUE(graph.RenderFile(Video(kVideoKinds[0])));
    graph.SetFrameStepping(true);
    EXPECT_TRUE(window.CurrentFrame().isNull()); // black until played
    graph.Pause();
    // Pause from a stop shows frame 0; Play then continues with 1, 2, 3, 4, and after Stop it
    // starts over at 0.
    EXPECT_EQ(Frames(1), Ramp(0, 1));
    graph.Play();
    EXPECT_EQ(Frames(4), Ramp(1, 4));
    graph.Stop();
    EXPECT_EQ(graph.GetState(), FilterGraph::State::Stopped);
    graph.Play();
    EXPECT_EQ(Frames(2), Ramp(0, 2));
}

TEST_F(VideoTest, FilesThatCannotBePlayedFailAtOnce)
{
    testsupport::TestFolder temp;
    // A missing file, an empty file, plain text, and 4096 repeats of a single byte value.
    const QString cases[] = {
        temp.path("missing.avi"),
        temp.write("empty.mpg", ""),
        temp.write("text.avi", "this is no video at all\r\n"),
        temp.write("random.wmv", QByteArray(4096, '\x5a')),
    };
    QSignalSpy ended(&graph, &FilterGraph::DSEvent);
    for (const QString& path : cases) {
        EXPECT_FALSE(graph.RenderFile(path)) << path.toStdString();
        EXPECT_FALSE(graph.LastError().isEmpty()) << "the decoder's reason is kept";
        // A failed open leaves the graph active but without a file, and Play leaves it Stopped.
        EXPECT_TRUE(graph.Active());
        EXPECT_FALSE(graph.HasFile());
        graph.Play();
        EXPECT_EQ(graph.GetState(), FilterGraph::State::Stopped);
    }
    // None of the failed files may raise an end event afterwards.
    EXPECT_FALSE(ended.wait(200));
}

TEST_F(VideoTest, TruncatedFilesFailOrEndCleanly)
{
    testsupport::TestFolder temp;
    for (const auto& kind : kVideoKinds) {
        QFile whole(Video(kind));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        int opened = 0; // the test says nothing unless some cut files open
        for (double share : {0.1, 0.5, 0.9}) {
            SCOPED_TRACE(std::string(kind.extension) + " cut at " + std::to_string(share));
            const QString cut = temp.write(QStringLiteral("cut.%1").arg(kind.extension),
                bytes.left(static_cast<qsizetype>(bytes.size() * share)));
            for (bool loop : {false, true}) {
                // Refusing a cut file is allowed; only the files that open are held to ending or
                // looping.
                if (!graph.RenderFile(cut))
                    continue;
                ++opened;
                QSignalSpy ended(&graph, &FilterGraph::DSEvent);
                graph.SetFrameStepping(true);
                graph.SetLoop(loop);
                graph.Play();
                if (!loop) {
                    EXPECT_TRUE(ended.wait(5000));
                } else {
                    // Whatever is left loops, or ends when nothing could be decoded.
                    QSignalSpy frames(&window, &VideoWindow::FrameChanged);
                    EXPECT_TRUE(testsupport::WaitUntil([&] { return frames.count() > 2 || ended.count() == 1; }));
                }
            }
        }
        EXPECT_GT(opened, 0) << kind.extension << ": no cut file opened";
    }
    // Cleared while temp, which holds the cut files, still exists; temp is destroyed at the
    // closing brace.
    graph.ClearGraph();
}

TEST_F(VideoTest, ClearingAndInactiveGraphsShowBlack)
{
    ASSERT_TRUE(graph.RenderFile(Video(kVideoKinds[1])));
    graph.SetFrameStepping(true);
    graph.Play();
    // Frames returns fewer than asked on a timeout, so this proves that playback really started
    // before the clear.
    ASSERT_EQ(Frames(2).size(), 2u);
    graph.ClearGraph();
    EXPECT_TRUE(window.CurrentFrame().isNull());
    EXPECT_FALSE(graph.HasFile());
    EXPECT_TRUE(graph.Active());
    ASSERT_TRUE(graph.RenderFile(Video(kVideoKinds[1])));
    graph.SetActive(false);
    EXPECT_FALSE(graph.Active());
    EXPECT_FALSE(graph.HasFile());
    window.show();
    // After SetActive(false) the window is drawn black even though a file was just rendered.
    EXPECT_EQ(QColor(window.grab().toImage().pixel(5, 5)), QColor(Qt::black));
}

TEST_F(VideoTest, ClicksAndPressesAreReportedAndNotPassedOn)
{
    // Counts presses that reach the parent; zero below shows the video window keeps its mouse
    // presses.
    struct Recorder : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
    } parent;
    parent.resize(100, 100);
    auto* video = new VideoWindow(&parent);
    video->resize(50, 50);
    video->SetTag(15);
    parent.show();
    QSignalSpy clicks(video, &VideoWindow::Click);
    QSignalSpy downs(video, &VideoWindow::MouseDown);
    QTest::mouseClick(video, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(video, Qt::RightButton, {}, QPoint(10, 10));
    // Only the left click yields Click, while both buttons yield MouseDown, whose second argument
    // is the button.
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(qvariant_cast<VideoWindow*>(clicks.at(0).at(0))->Tag(), 15);
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(qvariant_cast<Qt::MouseButton>(downs.at(1).at(1)), Qt::RightButton);
    EXPECT_EQ(parent.presses, 0);
}

TEST_F(VideoTest, TwelveVideosPlayAtOnce)
{
    std::vector<std::unique_ptr<FilterGraph>> graphs;
    std::vector<std::unique_ptr<VideoWindow>> windows;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int i = 0; i < 12; ++i) {
        graphs.push_back(std::make_unique<FilterGraph>());
        windows.push_back(std::make_unique<VideoWindow>());
        windows.back()->resize(40, 30);
        windows.back()->SetFilterGraph(graphs.back().get());
        // i % 4 spreads the twelve graphs over the first four video kinds, three of each.
        ASSERT_TRUE(graphs.back()->RenderFile(Video(kVideoKinds[i % 4])));
        graphs.back()->SetLoop(true);
        spies.push_back(std::make_unique<QSignalSpy>(windows.back().get(), &VideoWindow::FrameChanged));
        graphs.back()->Play();
    }
    for (auto& spy : spies)
        EXPECT_TRUE(testsupport::WaitUntil([&] { return spy->count() >= kFrames + 2; }));
}

// A file of one frame has nothing to loop: looping or not, it ends once on that frame.
TEST_F(VideoTest, AOneFrameFileEndsOnItsFrameInsteadOfLooping)
{
    testsupport::TestFolder temp;
    QImage still(64, 48, QImage::Format_RGB32);
    still.fill(Qt::red);
    const QString pictureAsVideo = temp.path("still.avi");
    // PNG data saved under an .avi name; the format is passed explicitly, so the extension does
    // not choose it.
    ASSERT_TRUE(still.save(pictureAsVideo, "PNG"));
    const QString oneFrame = Video("one");
    for (const QString& file : { pictureAsVideo, oneFrame }) {
        for (bool loop : { false, true }) {
            SCOPED_TRACE(file.toStdString() + (loop ? " looping" : " once"));
            ASSERT_TRUE(graph.RenderFile(file));
            QSignalSpy ended(&graph, &FilterGraph::DSEvent);
            QSignalSpy frames(&window, &VideoWindow::FrameChanged);
            graph.SetLoop(loop);
            graph.Play();
            ASSERT_TRUE(ended.wait(5000));
            EXPECT_TRUE(graph.NothingToLoop());
            // Waits after the end to catch a second end or a restart.
            QTest::qWait(200);
            EXPECT_EQ(ended.count(), 1);
            EXPECT_LE(frames.count(), 1);
            EXPECT_FALSE(window.CurrentFrame().isNull());
        }
    }
}

// Opening another file while a timed stream plays: the worker drops what it held, and from then on
// the window only gets frames of the new file.
TEST_F(VideoTest, SwappingTheFileWhileATimedStreamPlaysShowsOnlyTheNewFile)
{
    const QString longer = Video("long");
    const QString shorter = Video("short");
    for (int swap = 0; swap < 12; ++swap) {
        ASSERT_TRUE(graph.RenderFile(swap % 2 == 0 ? longer : shorter));
        graph.SetLoop(true);
        graph.Play();
        // Waits 0, 7, 14 … 77 ms, so the swaps land at varied points of the playing stream.
        QTest::qWait(swap * 7);
    }
    ASSERT_TRUE(graph.RenderFile(shorter));
    graph.SetLoop(true);
    graph.Play();
    // The short file has 3 frames, so any level of 3 or more can only come from the long one.
    for (int level : Frames(8))
        EXPECT_TRUE(level >= 0 && level < 3) << "frame " << level << " is not of the new file";
}
