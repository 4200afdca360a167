// The picture loader: a queue for the page being filled and one for pages ahead, worker threads
// that decode into images only (never touching a widget), and the store of decoded pictures.
#include "PictureLoader.h"

#include "FailureReport.h"
#include "Files.h"
#include "PicShow.h"

#include <QFile>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>

namespace platform {

void PreparedPicture::ThrowIfFailed() const
{
    switch (failure_) {
    case Failure::None:
        return;
    case Failure::InvalidGraphic:
        throw EInvalidGraphic(message_);
    case Failure::OpenError:
        throw EFOpenError(message_);
    case Failure::Other:
        throw Exception(message_);
    }
}

namespace {

// What tells one version of a file from another: a rewrite changes its size or times, a
// replacement its inode.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};

    bool operator==(const FileStamp& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size
            && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec
            && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

FileStamp StampOf(const QString& path)
{
    struct stat st {};
    FileStamp stamp;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modified = st.st_mtim;
    stamp.changed = st.st_ctim;
    return stamp;
}

QString KeyOf(const QString& resolved, const PictureRequest& r)
{
    return resolved + QStringLiteral("\n%1x%2:%3").arg(r.size.width()).arg(r.size.height()).arg(r.transparent);
}

qint64 BytesOf(const PreparedPicture& p)
{
    return p.Still.Image().sizeInBytes() + p.Still.Data().size() + p.Transition.sizeInBytes();
}

} // namespace

struct PictureLoader::Impl {
    enum class State { Queued, Running, Done };
    struct Entry {
        PictureRequest request;
        QString resolved;
        QString key;
        State state = State::Queued;
        FileStamp stamp; // of the file as it was decoded
        Result result;
        quint64 lastUse = 0;
        qint64 bytes = 0;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::unordered_map<QString, EntryPtr> store;
    std::deque<EntryPtr> urgent, ahead;
    std::function<std::vector<PictureRequest>()> listing;
    quint64 generation = 0; // of the newest Prefetch
    int busy = 0;           // decodes and listings under way
    bool stopping = false;
    quint64 tick = 0;
    int maxPictures = 300;
    qint64 maxBytes = qint64(96) << 20;
    qint64 keptBytes = 0;
    int workerCount = 0;
    std::vector<std::unique_ptr<QThread>> workers;

    bool IdleLocked() const { return urgent.empty() && ahead.empty() && !listing && busy == 0; }

    void StartWorkers()
    {
        if (!workers.empty() || workerCount <= 0)
            return;
        for (int i = 0; i < workerCount; ++i) {
            workers.emplace_back(QThread::create([this] { Work(); }));
            workers.back()->start(QThread::LowPriority);
        }
    }

    // Whether a kept or queued entry can serve a request for the file as stamped.
    static bool Serves(const Entry& e, const PictureRequest& r, const FileStamp& stamp)
    {
        if (r.transition && (!e.request.transition || e.request.transitionColor != r.transitionColor))
            return false;
        return e.state != State::Done || e.stamp == stamp;
    }

    // The entry for a request (locked): a fitting one kept or queued, else a new one queued.
    EntryPtr Acquire(const PictureRequest& r, const QString& resolved, const FileStamp& stamp, bool now)
    {
        const QString key = KeyOf(resolved, r);
        auto it = store.find(key);
        if (it != store.end() && Serves(*it->second, r, stamp)) {
            EntryPtr e = it->second;
            e->lastUse = ++tick;
            if (now && e->state == State::Queued)
                urgent.push_back(e); // the copy in the queue ahead finds it started and is skipped
            return e;
        }
        auto e = std::make_shared<Entry>();
        e->request = r;
        e->resolved = resolved;
        e->key = key;
        e->lastUse = ++tick;
        if (it != store.end()) {
            Forget(it->second);
            it->second = e;
        } else {
            store.emplace(key, e);
        }
        (now ? urgent : ahead).push_back(e);
        return e;
    }

    void Forget(const EntryPtr& e)
    {
        if (e->state == State::Done)
            keptBytes -= e->bytes;
    }

    // Takes the next queued entry (locked); null when none.
    EntryPtr NextQueued(bool urgentOnly)
    {
        for (auto* queue : { &urgent, &ahead }) {
            if (urgentOnly && queue == &ahead)
                break;
            while (!queue->empty()) {
                EntryPtr e = queue->front();
                queue->pop_front();
                if (e->state == State::Queued) {
                    e->state = State::Running;
                    ++busy;
                    return e;
                }
            }
        }
        return nullptr;
    }

    // Decodes an entry taken by NextQueued; called and returns with the lock held.
    void Decode(std::unique_lock<std::mutex>& lock, const EntryPtr& e)
    {
        lock.unlock();
        // One full-size buffer per thread, reused from picture to picture.
        thread_local QImage buffer;
        auto prepared = std::make_shared<PreparedPicture>();
        FileStamp stamp;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const FileStamp before = StampOf(e->resolved);
            *prepared = PreparedPicture();
            try {
                const TPicture raw = TPicture::FromFile(e->resolved, buffer);
                prepared->Still = TPicture::Prepared(raw, e->request.size, e->request.transparent);
                // A control of no size keeps the picture itself, so its transition still runs.
                if (e->request.transition)
                    prepared->Transition = e->request.size.isEmpty()
                        ? raw.Image()
                        : PicShow::RenderPicture(raw.Image(), e->request.size, e->request.transitionColor, true);
            } catch (const EInvalidGraphic& error) {
                prepared->failure_ = PreparedPicture::Failure::InvalidGraphic;
                prepared->message_ = error.message();
            } catch (const EFOpenError& error) {
                prepared->failure_ = PreparedPicture::Failure::OpenError;
                prepared->message_ = error.message();
            } catch (const Exception& error) {
                prepared->failure_ = PreparedPicture::Failure::Other;
                prepared->message_ = error.message();
            } catch (const std::exception& error) {
                prepared->failure_ = PreparedPicture::Failure::Other;
                prepared->message_ = QString::fromLocal8Bit(error.what());
            }
            stamp = StampOf(e->resolved);
            // A file written while it was read is read again.
            if (stamp == before)
                break;
        }
        lock.lock();
        e->stamp = stamp;
        e->result = std::move(prepared);
        e->bytes = BytesOf(*e->result);
        e->state = State::Done;
        --busy;
        auto it = store.find(e->key);
        if (it != store.end() && it->second == e)
            keptBytes += e->bytes;
        Trim();
        changed.notify_all();
    }

    // Drops the least recently used decoded pictures beyond the capacity; none that a caller
    // still waits for.
    void Trim()
    {
        if (int(store.size()) <= maxPictures && keptBytes <= maxBytes)
            return;
        std::vector<EntryPtr> done;
        for (const auto& [key, e] : store)
            if (e->state == State::Done && e.use_count() == 1)
                done.push_back(e);
        std::sort(done.begin(), done.end(), [](const EntryPtr& a, const EntryPtr& b) { return a->lastUse < b->lastUse; });
        for (const EntryPtr& e : done) {
            if (int(store.size()) <= maxPictures && keptBytes <= maxBytes)
                break;
            keptBytes -= e->bytes;
            store.erase(e->key);
        }
    }

    // Runs a Prefetch list on a worker and queues what it names; called and returns locked.
    void RunListing(std::unique_lock<std::mutex>& lock)
    {
        auto list = std::move(listing);
        listing = nullptr;
        const quint64 asked = generation;
        ++busy;
        lock.unlock();
        std::vector<PictureRequest> requests;
        try {
            requests = list();
        } catch (...) {
            // A page ahead that cannot be listed is simply not decoded ahead.
            ReportFailure(QStringLiteral("Pictures ahead"), std::current_exception());
        }
        std::vector<QString> resolved;
        std::vector<FileStamp> stamps;
        for (const PictureRequest& r : requests) {
            resolved.push_back(Files::ResolvePath(r.fileName));
            stamps.push_back(StampOf(resolved.back()));
        }
        lock.lock();
        --busy;
        if (asked == generation && !stopping)
            for (std::size_t i = 0; i < requests.size(); ++i)
                Acquire(requests[i], resolved[i], stamps[i], false);
        changed.notify_all();
    }

    void Work()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !urgent.empty() || !ahead.empty() || listing; });
            if (stopping)
                return;
            if (EntryPtr e = NextQueued(true)) {
                Decode(lock, e);
            } else if (listing) {
                RunListing(lock);
            } else if (EntryPtr later = NextQueued(false)) {
                Decode(lock, later);
            }
        }
    }
};

PictureLoader::PictureLoader(int workers)
    : d(std::make_shared<Impl>())
{
    d->workerCount = workers > 0 ? workers : std::clamp(QThread::idealThreadCount() - 1, 1, 7);
}

PictureLoader::~PictureLoader()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
        d->urgent.clear();
        d->ahead.clear();
        d->listing = nullptr;
    }
    d->changed.notify_all();
    for (auto& worker : d->workers)
        worker->wait();
}

std::vector<PictureLoader::Result> PictureLoader::Load(const std::vector<PictureRequest>& requests)
{
    if (requests.empty())
        return {};
    std::vector<QString> resolved;
    std::vector<FileStamp> stamps;
    resolved.reserve(requests.size());
    stamps.reserve(requests.size());
    for (const PictureRequest& r : requests) {
        resolved.push_back(Files::ResolvePath(r.fileName));
        stamps.push_back(StampOf(resolved.back()));
    }

    std::unique_lock lock(d->mutex);
    d->StartWorkers();
    std::vector<Impl::EntryPtr> used(requests.size());
    // An entry whose decode began before the file last changed is decoded again; the rounds are
    // bounded for a file that never stops changing.
    for (int round = 0; round < 3; ++round) {
        bool again = false;
        for (std::size_t i = 0; i < requests.size(); ++i)
            if (!used[i] || used[i]->stamp != stamps[i])
                used[i] = d->Acquire(requests[i], resolved[i], stamps[i], true);
        d->changed.notify_all();
        for (;;) {
            const bool ready = std::all_of(used.begin(), used.end(),
                [](const Impl::EntryPtr& e) { return e->state == Impl::State::Done; });
            if (ready)
                break;
            // The caller decodes too rather than only wait.
            if (Impl::EntryPtr e = d->NextQueued(true))
                d->Decode(lock, e);
            else
                d->changed.wait(lock);
        }
        for (std::size_t i = 0; i < requests.size(); ++i)
            if (!(used[i]->stamp == stamps[i])) {
                stamps[i] = StampOf(resolved[i]);
                again = again || !(used[i]->stamp == stamps[i]);
            }
        if (!again)
            break;
    }
    std::vector<Result> results;
    results.reserve(used.size());
    for (const auto& e : used)
        results.push_back(e->result);
    // Held no longer here, the page's entries may now give way to newer ones.
    used.clear();
    d->Trim();
    return results;
}

void PictureLoader::Prefetch(std::function<std::vector<PictureRequest>()> list)
{
    {
        std::lock_guard lock(d->mutex);
        ++d->generation;
        // Pictures queued for an earlier neighbour that no one waits for are dropped.
        for (const auto& e : d->ahead)
            if (e->state == Impl::State::Queued) {
                auto it = d->store.find(e->key);
                if (it != d->store.end() && it->second == e)
                    d->store.erase(it);
            }
        d->ahead.clear();
        d->listing = std::move(list);
        d->StartWorkers();
    }
    d->changed.notify_all();
}

void PictureLoader::SetCapacity(int pictures, qint64 bytes)
{
    std::lock_guard lock(d->mutex);
    d->maxPictures = std::max(1, pictures);
    d->maxBytes = std::max<qint64>(1, bytes);
    d->Trim();
}

bool PictureLoader::Idle() const
{
    std::lock_guard lock(d->mutex);
    return d->IdleLocked();
}

void PictureLoader::WaitIdle() const
{
    std::unique_lock lock(d->mutex);
    d->changed.wait(lock, [this] { return d->IdleLocked(); });
}

int PictureLoader::Kept() const
{
    std::lock_guard lock(d->mutex);
    return int(d->store.size());
}

} // namespace platform
