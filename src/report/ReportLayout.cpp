#include "report/ReportLayout.h"

#include "report/ReportLayoutCheck.h"

#include "platform/Formats.h"
#include "platform/Paths.h"
#include "platform/ProtectedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_map>
#if defined(__linux__)
#include <pthread.h>
#if defined(__linux__)
#include <sched.h>
#endif
#endif

void SectionFormatEvent::SetPicture(const QString& elementName, const QImage& image, const QString& fileName)
{
    pictures_[elementName.toLower()] = Picture { image, fileName };
}

bool SectionFormatEvent::SetPictureFile(const QString& elementName, const QString& path)
{
    if (path.isEmpty())
        return false;
    const QImage image = ReportLayout::ReadPicture(path, sizeOf_ ? sizeOf_(elementName) : QSizeF());
    if (image.isNull())
        return false;
    SetPicture(elementName, image, QFileInfo(path).fileName());
    return true;
}

namespace ReportLayout {

int CoresToRunOn()
{
#if defined(__linux__)
    // A process held to some cores (taskset, a container's share) runs its threads on those alone.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    return std::max(1, int(std::thread::hardware_concurrency()));
}

void NameThread(const char* name)
{
#if defined(__linux__)
    pthread_setname_np(pthread_self(), name);
#else
    (void)name;
#endif
}

QString FindPicture(const QString& relative)
{
    return FindPicture(Paths::ProgramFolder(), Paths::InstallFolder(), relative);
}

QString FindPicture(const QString& programFolder, const QString& installFolder, const QString& relative)
{
    const QString own = Paths::Resolve(programFolder, relative);
    if (QFileInfo(own).isFile())
        return own;
    return Paths::Resolve(installFolder, relative);
}

namespace {

QSize PictureFrame(const QSizeF& mm)
{
    if (mm.isEmpty())
        return {};
    const double dots = PictureDpi / 25.4;
    return QSize(
        std::max(1, int(std::ceil(mm.width() * dots))), std::max(1, int(std::ceil(mm.height() * dots))));
}

} // namespace

QImage ReadPicture(const QString& path, const QSizeF& mm)
{
    QFile file(path);
    if (!ProtectedFiles::OpenAnyToRead(file).Ok())
        return {};
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    const QSize size = reader.size();
    const QSize frame = PictureFrame(mm);
    if (size.isValid() && frame.isValid() && (size.width() > frame.width() || size.height() > frame.height()))
        reader.setScaledSize(size.scaled(frame, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

namespace {

constexpr int ScopeReport = -2;
constexpr int ScopePage = -3;
constexpr int ScopeDefault = -1;
constexpr int MaxFormulaDepth = 32;

// Sums keep money exact and whole numbers whole; a sum beyond the range is refused.
ReportValue AddValues(const ReportValue& a, const ReportValue& b)
{
    using K = ReportValue::Kind;
    if (a.IsNull())
        return b.IsNull() ? ReportValue() : (b.IsNumeric() ? b : ReportValue(b.ToDouble()));
    if (b.IsNull())
        return a;
    if (a.Type() == K::Money || b.Type() == K::Money)
        return ReportMath::Checked([&] { return a.ToMoney() + b.ToMoney(); });
    if ((a.Type() == K::Int || a.Type() == K::Bool) && (b.Type() == K::Int || b.Type() == K::Bool))
        return ReportMath::Add(a.ToInt(), b.ToInt());
    return a.ToDouble() + b.ToDouble();
}

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, ReportFooter, PageFooter };

struct Scope {
    BandKind Kind = BandKind::Detail;
    int Level = -1; // group level of group bands
};

struct RunningState {
    int Start = -1;
    int Last = -1;
    ReportValue Total;
};

// A detail band as one record prints it, built ahead of the layout on a thread of its own: whether
// it shows, its items placed within it and its height, or what evaluating it threw.
struct BuiltBand {
    bool Visible = false;
    PageBand Band;
    double Height = 0;
    std::exception_ptr Error;
    // Items set in a font the report's own fonts do not hold (a text set smaller), by item.
    std::vector<std::pair<size_t, ReportFont>> OtherFonts;
};

// A record of a stream with its detail bands built ahead (none when they are not).
struct FedRow {
    std::vector<Value> Values; // as read, until a builder takes them into Row
    ReportRow Row;
    std::vector<BuiltBand> Bands;
    std::exception_ptr Error; // the stream's selection failed on the row
};

// The rows of a long stream read on a thread of their own and their detail bands built on a few
// more, so that the layout only places them. The stream's cursor is opened and read on the
// reading thread alone; a builder keeps the rows its selection leaves out from the layout. The
// parts come to the layout in the stream's order, and only a few are ahead of it at a time: the
// memory stays that of a few parts however long the stream.
class RowFeed {
public:
    using Build = std::function<void(std::vector<FedRow>&)>;
    static constexpr int PartRows = 256;

    // What the layout is done with: rows placed and the items of their bands, handed back to be
    // freed on the thread that made them. Memory freed on another thread than the one that took
    // it makes the threads wait on each other in the allocator; the layout's thread, which sets
    // the pace, frees none of it.
    struct Spent {
        std::vector<ReportRow> Rows;
        std::vector<std::vector<BuiltBand>> Bands;
        bool Empty() const { return Rows.empty() && Bands.empty(); }
    };

    RowFeed(const ReportData& data, int builders, std::function<Build()> makeBuilder,
        const std::atomic<bool>* stop)
        : data_(data)
        , stop_(stop)
        , most_(2 * builders + 2)
        , spent_(size_t(builders))
    {
        reader_ = std::thread([this] { Read(); });
        for (int i = 0; i < builders; ++i)
            builders_.emplace_back([this, makeBuilder, i] { Builds(makeBuilder, i); });
    }

    ~RowFeed()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        readerWakes_.notify_all();
        buildersWake_.notify_all();
        reader_.join();
        for (std::thread& t : builders_)
            t.join();
    }

    // The next part in the stream's order and the builder that built it; false after the last.
    // What reading the stream threw is thrown here, where the rows it would have given stand;
    // Stopped when the layout is stopped.
    bool Next(std::vector<FedRow>& part, int& builder)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (const auto it = built_.find(taken_); it != built_.end()) {
                builder = it->second.first;
                part = std::move(it->second.second);
                built_.erase(it);
                ++taken_;
                lock.unlock();
                readerWakes_.notify_one();
                return true;
            }
            if (readEnded_ && taken_ == read_) {
                if (readError_)
                    std::rethrow_exception(std::exchange(readError_, nullptr));
                return false;
            }
            if (stop_ && stop_->load(std::memory_order_relaxed))
                throw Stopped {};
            placerWaiting_ = true;
            layoutWakes_.wait_for(lock, std::chrono::milliseconds(20));
            placerWaiting_ = false;
        }
    }

    // Hands what the layout is done with back to the builder that made it, which frees it when
    // it next wakes for a part (what is left when the parts end goes with the feed).
    void GiveBack(int builder, Spent&& spent)
    {
        if (spent.Empty())
            return;
        const std::lock_guard lock(mutex_);
        spent_[size_t(builder)].push_back(std::move(spent));
    }

private:
    void Read()
    {
        NameThread("report-read");
        std::exception_ptr error;
        try {
            const std::unique_ptr<ReportRowCursor> cursor = data_.Stream.Open();
            std::vector<Value> values;
            std::vector<std::vector<Value>> blanks;
            bool more = cursor != nullptr;
            while (more) {
                {
                    std::unique_lock lock(mutex_);
                    readerWakes_.wait(lock, [this] { return stopping_ || read_ - taken_ < uint64_t(most_); });
                    if (stopping_)
                        return;
                    for (std::vector<Value>& blank : blanks_)
                        blanks.push_back(std::move(blank));
                    blanks_.clear();
                }
                std::vector<FedRow> part;
                part.reserve(PartRows);
                // Each row is read into one handed back, which the cursor may fill again.
                auto next = [&] {
                    if (!blanks.empty()) {
                        values = std::move(blanks.back());
                        blanks.pop_back();
                    }
                    return cursor->Next(values);
                };
                while (int(part.size()) < PartRows && (more = next()))
                    part.push_back({ std::move(values), {}, {}, {} });
                if (part.empty())
                    break;
                {
                    const std::lock_guard lock(mutex_);
                    toBuild_.emplace_back(read_++, std::move(part));
                }
                buildersWake_.notify_one();
            }
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            readEnded_ = true;
            readError_ = error;
        }
        buildersWake_.notify_all();
        layoutWakes_.notify_all();
    }

    void Builds(const std::function<Build()>& makeBuilder, int self)
    {
        NameThread("report-build");
        // A builder that cannot be made builds nothing: the layout builds the rows itself.
        Build build;
        try {
            build = makeBuilder();
        } catch (...) {
        }
        std::vector<Spent> spent;
        for (;;) {
            std::pair<uint64_t, std::vector<FedRow>> part;
            bool got = false;
            {
                std::unique_lock lock(mutex_);
                buildersWake_.wait(lock, [&] { return stopping_ || !toBuild_.empty() || readEnded_; });
                if (stopping_)
                    return;
                spent.swap(spent_[size_t(self)]);
                if (!toBuild_.empty()) {
                    part = std::move(toBuild_.front());
                    toBuild_.pop_front();
                    got = true;
                } else if (spent.empty())
                    return;
            }
            // Freed here, outside the lock, where it was taken.
            spent.clear();
            if (!got)
                continue;
            std::vector<FedRow>& rows = part.second;
            // A row that cannot be read as its columns' kinds ends the part, and tells why there.
            // The rows as read go back to the reader emptied, to read later rows into.
            std::vector<std::vector<Value>> blanks;
            blanks.reserve(rows.size());
            for (size_t k = 0; k < rows.size(); ++k) {
                try {
                    rows[k].Row = data_.RowOf(std::move(rows[k].Values));
                } catch (...) {
                    rows[k].Error = std::current_exception();
                    rows.resize(k + 1);
                    break;
                }
                rows[k].Values.clear();
                blanks.push_back(std::move(rows[k].Values));
            }
            if (data_.Stream.Keep) {
                // A selection that fails ends the part at the row it failed on, which tells it.
                std::vector<FedRow> kept;
                kept.reserve(rows.size());
                for (FedRow& r : rows) {
                    if (r.Error) {
                        kept.push_back(std::move(r));
                        break;
                    }
                    try {
                        if (!data_.Stream.Keep(ReportRowView { data_, r.Row }))
                            continue;
                    } catch (...) {
                        r.Error = std::current_exception();
                        kept.push_back(std::move(r));
                        break;
                    }
                    kept.push_back(std::move(r));
                }
                rows = std::move(kept);
            }
            try {
                if (build)
                    build(rows);
            } catch (...) {
                // Built in part: the layout builds the rows itself, and meets what failed.
                for (FedRow& r : rows)
                    r.Bands.clear();
            }
            bool tell = false;
            {
                const std::lock_guard lock(mutex_);
                built_.emplace(part.first, std::make_pair(self, std::move(rows)));
                tell = placerWaiting_ && part.first == taken_;
                if (blanks_.size() < size_t(most_ * PartRows))
                    for (std::vector<Value>& blank : blanks)
                        blanks_.push_back(std::move(blank));
            }
            if (tell)
                layoutWakes_.notify_one();
        }
    }

    const ReportData& data_;
    const std::atomic<bool>* stop_;
    const int most_; // parts read and not yet taken by the layout
    std::mutex mutex_;
    std::condition_variable readerWakes_; // a part taken by the layout: room to read another
    std::condition_variable buildersWake_; // a part to build, or the end
    std::condition_variable layoutWakes_; // the part the layout waits for is built
    bool placerWaiting_ = false;
    std::deque<std::pair<uint64_t, std::vector<FedRow>>> toBuild_;
    std::map<uint64_t, std::pair<int, std::vector<FedRow>>> built_;
    std::vector<std::vector<Spent>> spent_; // by builder
    std::vector<std::vector<Value>> blanks_; // rows as read, emptied, for the reader to fill again
    uint64_t read_ = 0; // parts read
    uint64_t taken_ = 0; // parts taken by the layout
    bool readEnded_ = false;
    std::exception_ptr readError_;
    bool stopping_ = false;
    std::thread reader_;
    std::vector<std::thread> builders_;
};

// The rows of a stream as the layout reaches them: read ahead only as far as asked, and let go
// once passed, but for the few kept by number (the rows a page's header and footer read).
class RowWindow {
public:
    explicit RowWindow(const ReportData& data)
        : data_(data)
        , cursor_(data.Stream.Open())
    {
    }
    // The rows from a feed instead, their detail bands built ahead.
    explicit RowWindow(const ReportData& data, std::unique_ptr<RowFeed> feed)
        : data_(data)
        , feed_(std::move(feed))
    {
    }

    // The detail bands of the row at `i` as built ahead; null when they were not.
    std::vector<BuiltBand>* BuiltAt(int i)
    {
        if (!feed_ || !At(i) || i < base_ || i >= base_ + int(rows_.size()))
            return nullptr;
        std::vector<BuiltBand>& bands = built_[size_t(i - base_)];
        return bands.empty() ? nullptr : &bands;
    }

    // The row at `i`, read up to it; null past the last row or for a row let go.
    const ReportRow* At(int i)
    {
        while (!ended_ && i >= base_ + int(rows_.size()))
            Pull();
        if (i >= base_ && i < base_ + int(rows_.size()))
            return &rows_[size_t(i - base_)];
        const auto kept = kept_.find(i);
        return kept == kept_.end() ? nullptr : &kept->second;
    }
    // Lets go of the rows before `row`; rows built ahead go back to their builder with their
    // bands, to be freed there.
    void Release(int row)
    {
        while (base_ < row && !rows_.empty()) {
            if (!from_.empty()) {
                if (from_.front() != spentBy_ || int(spent_.Rows.size()) >= RowFeed::PartRows)
                    GiveBack();
                spentBy_ = from_.front();
                spent_.Rows.push_back(std::move(rows_.front()));
                spent_.Bands.push_back(std::move(built_.front()));
                from_.pop_front();
                built_.pop_front();
            } else if (!built_.empty())
                built_.pop_front();
            rows_.pop_front();
            ++base_;
        }
    }
    void Keep(int i)
    {
        if (const ReportRow* r = At(i); r && !kept_.count(i))
            kept_.emplace(i, *r);
    }
    // The rows read; all of them once the stream has ended.
    int Count() const { return base_ + int(rows_.size()); }

private:
    void GiveBack()
    {
        if (feed_ && spentBy_ >= 0)
            feed_->GiveBack(spentBy_, std::move(spent_));
        spent_ = {};
    }

    void Pull()
    {
        if (feed_) {
            std::vector<FedRow> part;
            int builder = -1;
            while (feed_->Next(part, builder))
                if (!part.empty()) {
                    for (FedRow& r : part) {
                        if (r.Error)
                            std::rethrow_exception(r.Error);
                        rows_.push_back(std::move(r.Row));
                        built_.push_back(std::move(r.Bands));
                        from_.push_back(builder);
                    }
                    return;
                }
            // What is still to be freed is freed here, with the builders gone.
            spent_ = {};
            from_.clear();
            ended_ = true;
            feed_.reset();
            return;
        }
        while (cursor_ && cursor_->Next(values_)) {
            ReportRow row = data_.RowOf(std::move(values_));
            if (data_.Stream.Keep && !data_.Stream.Keep(ReportRowView { data_, row }))
                continue;
            rows_.push_back(std::move(row));
            return;
        }
        ended_ = true;
        cursor_.reset();
    }

    const ReportData& data_;
    std::unique_ptr<ReportRowCursor> cursor_;
    std::unique_ptr<RowFeed> feed_;
    std::vector<Value> values_;
    std::deque<ReportRow> rows_;
    std::deque<std::vector<BuiltBand>> built_; // beside rows_, from a feed
    std::deque<int> from_; // beside rows_ from a feed while it runs: the builder of each
    RowFeed::Spent spent_; // rows let go of, not yet given back to their builder
    int spentBy_ = -1;
    std::map<int, ReportRow> kept_;
    int base_ = 0;
    bool ended_ = false;
};

// A group or report sum worked out as the rows go by, for a layout that does not keep them.
struct RunningAggregate {
    int Level = ScopeReport; // the group it sums over, or the whole report
    Scope At; // the band it is read in
    ReportValue Total, Best;
    int Count = 0; // values that were not null
    int Rows = 0;
    QSet<QString> Keys;
};

// One report or subreport being laid out: its definition, rows and bound formulas.
struct ReportRun {
    const ReportDefinition* Def = nullptr;
    const ReportData* Data = nullptr;
    QHash<QString, int> FormulaSlots; // lower-case name -> slot
    // What each expression node of the report is bound to in this run, by the node's Index: a
    // field's column, a formula's slot, an aggregate's scope (Column) and running total (Slot).
    // The run's own, so that two layouts of one parsed report on two threads share nothing written.
    struct Bound {
        int Column = -1;
        int Slot = -1;
    };
    std::vector<Bound> Binding;
    const Bound& Of(const ExprNode& n) const { return Binding[size_t(n.Index)]; }
    // The run's own copies of the report's text literals and texts of its formulas, by node:
    // a text shared by the runs of several threads would have them all count references on it
    // at once, line after line.
    std::vector<ReportValue> Texts;
    std::vector<const ExprNode*> TextOf; // the node each copy is of
    std::vector<ReportValue> Fixed; // per slot: the formula's text or the program's value
    std::vector<bool> IsFixed;
    std::vector<const ExprNode*> Computed; // per slot, when not fixed
    std::vector<int> GroupColumns;
    std::vector<std::pair<int, int>> GroupRange;
    std::vector<RunningState> Running;
    // A sum over a group read again on each of its records is counted once.
    std::map<std::tuple<const ExprNode*, int, int>, ReportValue> Aggregates;
    // Per slot, the formula's last value and the record, band and page it was worked out for: a
    // band's condition and its field often read one formula for the same record.
    struct FormulaMemo {
        int Row = -2;
        int Kind = -1;
        int Level = -1;
        int Page = -1;
        ReportValue Value;
    };
    std::vector<FormulaMemo> Memo;
    int FontBase = 0;
    int Row = -1;
    int OpenGroups = 0;
    bool InBody = false;
    QString Prefix; // "" for the report, "sub " for a subreport
    // The rows of a stream, when they are read as the layout goes; the sums its bands read
    // are then kept as the rows go by.
    std::unique_ptr<RowWindow> Window;
    std::map<const ExprNode*, RunningAggregate> Sums;

    int Rows() const { return Window ? Window->Count() : int(Data->Rows.size()); }
    const ReportRow* At(int i) const
    {
        if (Window)
            return i < 0 ? nullptr : Window->At(i);
        return i >= 0 && i < int(Data->Rows.size()) ? &Data->Rows[size_t(i)] : nullptr;
    }
};

// A text of its own, not shared with the value it was copied from.
ReportValue OwnCopy(const ReportValue& v)
{
    if (!v.IsText())
        return v;
    const QString text = v.ToText();
    return QString(text.constData(), text.size());
}

// Binds every expression of a report to the data's columns and the report's formulas.
class Binder {
public:
    Binder(ReportRun& run)
        : run_(run)
    {
    }

    void BindAll()
    {
        const ReportDefinition& d = *run_.Def;
        for (const auto& [name, expr] : d.Computed)
            Bind(*expr);
        for (const BandDef* b : d.AllBands()) {
            if (b->VisibleIf)
                Bind(*b->VisibleIf);
            for (const ElementDef& e : b->Elements) {
                if (e.Expr)
                    Bind(*e.Expr);
                if (e.VisibleIf)
                    Bind(*e.VisibleIf);
                if (e.Category)
                    Bind(*e.Category);
                for (const auto& [column, link] : e.Links)
                    Bind(*link);
            }
        }
    }

    void Bind(const ExprNode& root)
    {
        Expression::Walk(root, [this](const ExprNode& n) {
            ReportRun::Bound& bound = run_.Binding.at(size_t(n.Index));
            if (n.Op == ExprOp::Literal && n.Literal.IsText()) {
                run_.Texts[size_t(n.Index)] = OwnCopy(n.Literal);
                run_.TextOf[size_t(n.Index)] = &n;
            } else if (n.Op == ExprOp::Field)
                bound.Column = run_.Data->ResolveField(n.Table, n.Name);
            else if (n.Op == ExprOp::Formula) {
                const auto it = run_.FormulaSlots.constFind(n.Name.toLower());
                if (it == run_.FormulaSlots.constEnd())
                    throw ReportError(QStringLiteral("The report has no formula {@%1}.").arg(n.Name));
                bound.Slot = *it;
            } else if (n.IsAggregate())
                BindAggregate(n, bound);
        });
    }

private:
    void BindAggregate(const ExprNode& n, ReportRun::Bound& bound)
    {
        const ExprNode* scope = nullptr;
        if (n.Function == ExprFunction::Count)
            scope = n.Args.empty() ? nullptr : n.Args[0].get();
        else if (n.Function == ExprFunction::SumDistinct)
            scope = n.Args.size() > 2 ? n.Args[2].get() : nullptr;
        else if (n.Args.size() > 1)
            scope = n.Args[1].get();
        int column = ScopeDefault;
        if (scope) {
            if (scope->Op != ExprOp::Literal || !scope->Literal.IsText())
                throw ReportError(
                    QStringLiteral("%1: the scope must be a group name, 'page' or 'report'.").arg(n.Name));
            const QString s = scope->Literal.ToText();
            if (s.compare(QStringLiteral("report"), Qt::CaseInsensitive) == 0)
                column = ScopeReport;
            else if (s.compare(QStringLiteral("page"), Qt::CaseInsensitive) == 0)
                column = ScopePage;
            else {
                const auto& groups = run_.Def->Groups;
                for (size_t i = 0; i < groups.size(); ++i)
                    if (groups[i].Name.compare(s, Qt::CaseInsensitive) == 0)
                        column = int(i);
                if (column == ScopeDefault)
                    throw ReportError(QStringLiteral("%1: the report has no group \"%2\".").arg(n.Name, s));
            }
        }
        bound.Column = column;
        if (n.Function == ExprFunction::RunningSum) {
            bound.Slot = int(run_.Running.size());
            run_.Running.emplace_back();
        }
    }

    ReportRun& run_;
};

void PrepareRun(ReportRun& run, const ReportDefinition& def, const ReportData& data,
    const QHash<QString, ReportValue>& set)
{
    run.Def = &def;
    run.Data = &data;
    run.FormulaSlots.clear();
    run.Fixed.clear();
    run.IsFixed.clear();
    run.Computed.clear();
    for (const auto& [name, text] : def.Formulas) {
        const QString key = name.toLower();
        run.FormulaSlots.insert(key, int(run.Fixed.size()));
        run.Fixed.push_back(OwnCopy(set.contains(key) ? set.value(key) : ReportValue(text)));
        run.IsFixed.push_back(true);
        run.Computed.push_back(nullptr);
    }
    for (const auto& [name, expr] : def.Computed) {
        const QString key = name.toLower();
        run.FormulaSlots.insert(key, int(run.Fixed.size()));
        run.Fixed.push_back(OwnCopy(set.value(key)));
        run.IsFixed.push_back(set.contains(key));
        run.Computed.push_back(expr.get());
    }
    run.GroupColumns.clear();
    for (const GroupDef& g : def.Groups)
        run.GroupColumns.push_back(data.ResolveField(QString(), g.Field));
    run.GroupRange.assign(def.Groups.size(), { 0, 0 });
    run.Running.clear();
    run.Aggregates.clear();
    run.Memo.assign(run.Fixed.size(), {});
    run.Binding.assign(size_t(def.ExprNodes), {});
    run.Texts.assign(size_t(def.ExprNodes), {});
    run.TextOf.assign(size_t(def.ExprNodes), nullptr);
    Binder(run).BindAll();
}

class Layouter;

class ReportLayoutRowContext : public EvalContext {
public:
    ReportLayoutRowContext(Layouter& l, ReportRun& run, int row, Scope scope, int page)
        : l_(l)
        , run_(run)
        , row_(row)
        , scope_(scope)
        , page_(page)
    {
    }

    ReportValue Field(const ExprNode& n) override
    {
        const int column = run_.Of(n).Column;
        if (column < 0)
            return {};
        // The record is found once for the fields of one band: it stays where it is while the
        // band is built.
        if (!rowFound_) {
            record_ = run_.At(row_);
            rowFound_ = true;
        }
        return record_ ? (*record_)[size_t(column)] : ReportValue();
    }
    SqlComparison::Affinity FieldAffinity(const ExprNode& n) override
    {
        const int column = run_.Of(n).Column;
        return column < 0 ? SqlComparison::Affinity::None
                          : run_.Data->Columns[size_t(column)].ComparedAffinity();
    }

    ReportValue Formula(const ExprNode& n) override;
    ReportValue Literal(const ExprNode& n) override
    {
        const auto i = size_t(n.Index);
        return i < run_.TextOf.size() && run_.TextOf[i] == &n ? run_.Texts[i] : n.Literal;
    }

    ReportValue Aggregate(const ExprNode& n) override;
    ReportValue Special(ExprFunction f) override;

    int Row() const { return row_; }

private:
    std::pair<int, int> Range(int scope) const;

    Layouter& l_;
    ReportRun& run_;
    int row_;
    Scope scope_;
    int page_;
    int depth_ = 0;
    const ReportRow* record_ = nullptr;
    bool rowFound_ = false;
};

class Layouter {
public:
    Layouter(const LayoutInput& in, const std::atomic<bool>* stop = nullptr,
        std::atomic<int>* pagesStarted = nullptr)
        : in_(in)
        , page_(in.Definition->Page)
        , stop_(stop)
        , pagesStarted_(pagesStarted)
    {
        out_.Title = in.Definition->Title;
        out_.Width = page_.Width;
        out_.Height = page_.Height;
        out_.Landscape = page_.Landscape;
        out_.Fonts = in.Definition->Fonts;
        measure_ = QImage(8, 8, QImage::Format_RGB32);
        measure_.setDotsPerMeterX(MeasureDpm);
        measure_.setDotsPerMeterY(MeasureDpm);
    }

    ReportPages Lay()
    {
        Begin();
        LayBody(main_, page_.Left, true);
        FinishPages();
        out_.DetailRows = main_.Rows();
        return std::move(out_);
    }

    // The first `pages` pages alone: the layout ends where the next would begin, and they are
    // finished as the whole report finishes them (their last records and page sums are known by
    // then).
    FirstPage LayFirst(int pages)
    {
        pageLimit_ = std::max(pages, 1);
        Begin();
        FirstPage first;
        try {
            LayBody(main_, page_.Left, true);
            first.Whole = true;
        } catch (const PagesFull&) {
            // Until the whole report is laid out, its page count is not known: a page header or
            // footer that shows it shows nothing in its place ("Page 1 of ").
            countUnknown_ = true;
        }
        pageLimit_ = 0;
        FinishPages();
        out_.DetailRows = main_.Rows();
        first.Pages = std::move(out_);
        return first;
    }

    int CurrentPage() const { return out_.PageCount() - 1; }
    int PageCount() const { return out_.PageCount(); }
    std::pair<int, int> PageRows(int page, int uptoRow) const
    {
        if (page < 0 || page >= int(meta_.size()) || meta_[size_t(page)].FirstRow < 0)
            return { 0, 0 };
        const auto& m = meta_[size_t(page)];
        return { m.FirstRow, (m.Final ? m.LastRow : std::max(m.LastRow, uptoRow)) + 1 };
    }

private:
    static constexpr int MeasureDpi = 1200;
    static constexpr int MeasureDpm = int(MeasureDpi / 0.0254 + 0.5);

    struct PagesFull { };

    void Begin()
    {
        PrepareRun(main_, *in_.Definition, in_.Data, in_.Formulas);
        if (in_.Data.Stream) {
            if (Streams()) {
                const int builders = pageLimit_ == 0 ? Builders() : 0;
                if (builders > 0 && BuildsAhead())
                    main_.Window = std::make_unique<RowWindow>(in_.Data,
                        std::make_unique<RowFeed>(in_.Data, builders, MakeBuilder(), stop_));
                else
                    main_.Window = std::make_unique<RowWindow>(in_.Data);
            } else {
                // A report that reads its rows out of order has them all read first.
                main_.Sums.clear();
                drained_ = in_.Data;
                drained_.ReadStream();
                PrepareRun(main_, *in_.Definition, drained_, in_.Formulas);
            }
        }
        for (const BandDef& b : in_.Definition->PageHeader)
            headerHeight_ += b.Height;
        for (const BandDef& b : in_.Definition->PageFooter)
            footerHeight_ += b.Height;
        if (page_.Top + headerHeight_ + footerHeight_ + page_.Bottom >= page_.Height)
            throw ReportError(QStringLiteral("The page header and footer leave no room on the page."));
        StartPage(true);
    }

    // The threads that build detail bands ahead of a whole layout: none where one thread is asked
    // for, else as many as the machine has cores beside the reading and the placing threads, at
    // least one and at most four (past that the reading and the placing set the pace). The cores
    // counted are those the calling thread may run on.
    int Builders() const
    {
        const int threads = in_.Threads > 0 ? in_.Threads : CoresToRunOn();
        return threads <= 1 ? 0 : std::clamp(threads - 2, 1, 4);
    }

    // Whether an expression reads what only the placing knows: the page, the page count, the
    // record's number or a sum (through the formulas it reads too).
    bool PlaceBound(const ExprNode& root, std::set<int>& seen) const
    {
        bool bound = false;
        Expression::Walk(root, [&](const ExprNode& n) {
            const int slot = main_.Of(n).Slot;
            if (n.IsAggregate()
                || (n.Op == ExprOp::Call
                    && (n.Function == ExprFunction::PageNumber || n.Function == ExprFunction::TotalPages
                        || n.Function == ExprFunction::RecordNumber)))
                bound = true;
            else if (n.Op == ExprOp::Formula && slot >= 0 && !main_.IsFixed[size_t(slot)]
                && seen.insert(slot).second)
                bound = bound || PlaceBound(*main_.Computed[size_t(slot)], seen);
        });
        return bound;
    }

    // Whether the detail bands can be built ahead, each record's alone: nothing in them reads the
    // page or a sum, no window watches them, and they hold only texts, fields, lines and boxes.
    bool BuildsAhead() const
    {
        for (const BandDef& b : in_.Definition->Detail) {
            if (!b.Name.isEmpty() && in_.Sections.contains(b.Name.toLower()))
                return false;
            std::set<int> seen;
            if (b.VisibleIf && PlaceBound(*b.VisibleIf, seen))
                return false;
            for (const ElementDef& e : b.Elements) {
                if (e.Type == ElementType::Picture || e.Type == ElementType::Chart
                    || e.Type == ElementType::Subreport)
                    return false;
                for (const ExprPtr& x : { e.Expr, e.VisibleIf, e.Category })
                    if (x && PlaceBound(*x, seen))
                        return false;
            }
        }
        return true;
    }

    // What each builder thread makes for itself: a layouter of its own over the same report,
    // formatting dates and amounts in words as this layout does.
    std::function<RowFeed::Build()> MakeBuilder()
    {
        const LayoutInput& in = in_;
        const QString dates = Formats::ShortDateFormat();
        std::function<QString(Money)> words = in.AmountInWords ? in.AmountInWords : AmountInWords();
        return [&in, dates, words]() -> RowFeed::Build {
            auto builder = std::make_shared<Layouter>(in);
            builder->PrepareBuilder();
            return [builder, dates, words](std::vector<FedRow>& rows) {
                const Formats::ShortDateOfThread dateFormat(dates);
                const AmountInWordsOfThread wording(words);
                builder->BuildAhead(rows);
            };
        };
    }

    void PrepareBuilder()
    {
        ahead_ = in_.Data;
        ahead_.Stream = {};
        ahead_.Rows.clear();
        PrepareRun(main_, *in_.Definition, ahead_, in_.Formulas);
    }

    // Builds the detail bands of each row as the layout would for that record.
    void BuildAhead(std::vector<FedRow>& rows)
    {
        const std::vector<BandDef>& detail = in_.Definition->Detail;
        const Scope scope { BandKind::Detail, int(in_.Definition->Groups.size()) - 1 };
        const size_t ownFonts = in_.Definition->Fonts.size();
        ahead_.Rows.clear();
        for (FedRow& r : rows)
            ahead_.Rows.push_back(std::move(r.Row));
        // The rows are numbered afresh in each part: nothing remembered of the last part's.
        main_.Memo.assign(main_.Memo.size(), {});
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].Error)
                continue;
            rows[i].Bands.resize(detail.size());
            for (size_t b = 0; b < detail.size(); ++b) {
                BuiltBand& out = rows[i].Bands[b];
                try {
                    out.Visible = Visible(detail[b].VisibleIf, main_, int(i), scope);
                    if (!out.Visible)
                        continue;
                    out.Height = BuildItems(main_, detail[b], int(i), scope, page_.Left, out.Band);
                    for (size_t k = 0; k < out.Band.Items.size(); ++k)
                        if (size_t(out.Band.Items[k].Font) >= ownFonts)
                            out.OtherFonts.emplace_back(k, out_.Fonts[size_t(out.Band.Items[k].Font)]);
                } catch (...) {
                    out.Error = std::current_exception();
                    break;
                }
            }
        }
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].Row = std::move(ahead_.Rows[i]);
        ahead_.Rows.clear();
    }

    // Whether the report can be laid out from its rows as they come, each read once: every sum
    // it prints is read where its rows have all gone by (the footer of its group or of the
    // report) and sums values that do not change with the page, no chart or subreport reads
    // the rows again, and no running total reads back. Its sums are then kept as the rows go by,
    // and the rows of each page's first and last records are kept where its header or footer
    // reads records.
    bool Streams()
    {
        const ReportDefinition& d = *in_.Definition;
        if (!in_.Subreports.empty())
            return false;
        bool ok = true;
        std::set<int> formulas; // slots followed within one band
        std::function<void(const ExprNode&, Scope, bool&)> visit;
        // Whether an expression reads anything that changes with the page, or a sum.
        std::function<bool(const ExprNode&, std::set<int>&)> pageBound
            = [&](const ExprNode& root, std::set<int>& seen) {
                  bool bound = false;
                  Expression::Walk(root, [&](const ExprNode& n) {
                      const int slot = main_.Of(n).Slot;
                      if (n.IsAggregate()
                          || (n.Op == ExprOp::Call
                              && (n.Function == ExprFunction::PageNumber
                                  || n.Function == ExprFunction::TotalPages)))
                          bound = true;
                      else if (n.Op == ExprOp::Formula && slot >= 0 && !main_.IsFixed[size_t(slot)]
                          && seen.insert(slot).second)
                          bound = bound || pageBound(*main_.Computed[size_t(slot)], seen);
                  });
                  return bound;
              };
        visit = [&](const ExprNode& root, Scope at, bool& readsRows) {
            Expression::Walk(root, [&](const ExprNode& n) {
                const int slot = main_.Of(n).Slot;
                if (n.Op == ExprOp::Field)
                    readsRows = true;
                else if (n.Op == ExprOp::Formula && slot >= 0 && !main_.IsFixed[size_t(slot)]) {
                    if (formulas.insert(slot).second)
                        visit(*main_.Computed[size_t(slot)], at, readsRows);
                } else if (n.IsAggregate()) {
                    readsRows = true;
                    int level = main_.Of(n).Column;
                    if (level == ScopeDefault)
                        level = at.Kind == BandKind::ReportHeader || at.Kind == BandKind::ReportFooter
                            ? ScopeReport
                            : at.Kind == BandKind::PageHeader || at.Kind == BandKind::PageFooter ? ScopePage
                                                                                                 : at.Level;
                    const bool passed = level != ScopePage
                        && (at.Kind == BandKind::ReportFooter
                            || (at.Kind == BandKind::GroupFooter && level >= at.Level));
                    if (!passed || n.Function == ExprFunction::RunningSum) {
                        ok = false;
                        return;
                    }
                    std::set<int> seen;
                    for (size_t i = 0; i < n.Args.size(); ++i)
                        if (n.Function != ExprFunction::Count && pageBound(*n.Args[i], seen))
                            ok = false;
                    // One sum read in two places must sum the same rows in both.
                    const auto known = main_.Sums.find(&n);
                    if (known != main_.Sums.end() && known->second.Level != level)
                        ok = false;
                    RunningAggregate& sum = main_.Sums[&n];
                    sum.Level = level;
                    sum.At = at;
                }
            });
        };
        auto band = [&](const BandDef& b, Scope at) {
            formulas.clear();
            bool readsRows = false;
            if (b.VisibleIf)
                visit(*b.VisibleIf, at, readsRows);
            for (const ElementDef& e : b.Elements) {
                if (e.Type == ElementType::Chart || e.Type == ElementType::Subreport)
                    ok = false;
                for (const ExprPtr& x : { e.Expr, e.VisibleIf, e.Category })
                    if (x)
                        visit(*x, at, readsRows);
            }
            return readsRows;
        };
        const int levels = int(d.Groups.size());
        for (const BandDef& b : d.ReportHeader)
            band(b, { BandKind::ReportHeader, -1 });
        for (const BandDef& b : d.ReportFooter)
            band(b, { BandKind::ReportFooter, -1 });
        for (const BandDef& b : d.Detail)
            band(b, { BandKind::Detail, levels - 1 });
        for (int l = 0; l < levels; ++l) {
            for (const BandDef& b : d.Groups[size_t(l)].Header)
                band(b, { BandKind::GroupHeader, l });
            for (const BandDef& b : d.Groups[size_t(l)].Footer)
                band(b, { BandKind::GroupFooter, l });
        }
        keepPageRows_ = false;
        for (const BandDef& b : d.PageHeader)
            keepPageRows_ = band(b, { BandKind::PageHeader, -1 }) || keepPageRows_;
        for (const BandDef& b : d.PageFooter)
            keepPageRows_ = band(b, { BandKind::PageFooter, -1 }) || keepPageRows_;
        return ok;
    }

    // Adds the record to the sums kept as the rows go by; `starts` is the outermost group that
    // begins with it.
    void AddToSums(int row, int starts)
    {
        for (auto& [node, sum] : main_.Sums) {
            if (sum.Level >= starts && sum.Level >= 0)
                sum = RunningAggregate { sum.Level, sum.At, {}, {}, 0, 0, {} };
            ++sum.Rows;
            const ExprNode& n = *node;
            if (n.Function == ExprFunction::Count)
                continue;
            ReportLayoutRowContext at(*this, main_, row, sum.At, CurrentPage());
            const ReportValue v = Evaluate(*n.Args[0], at);
            if (v.IsNull())
                continue;
            if (n.Function == ExprFunction::SumDistinct) {
                const QString key = Evaluate(*n.Args[1], at).ToText();
                if (sum.Keys.contains(key))
                    continue;
                sum.Keys.insert(key);
            }
            ++sum.Count;
            sum.Total = AddValues(sum.Total, v);
            if (sum.Best.IsNull()
                || (n.Function == ExprFunction::Min ? CompareValues(v, sum.Best) < 0
                                                    : CompareValues(v, sum.Best) > 0))
                sum.Best = v;
        }
    }

    struct PageMeta {
        double HeaderTop = -1;
        int FirstRow = -1;
        int LastRow = -1;
        bool Final = false;
    };

    void StartPage(bool first)
    {
        if (pageLimit_ > 0 && !first && out_.PageCount() >= pageLimit_)
            throw PagesFull {};
        if (keepPageRows_ && main_.Window && !meta_.empty() && meta_.back().LastRow >= 0)
            main_.Window->Keep(meta_.back().LastRow);
        out_.AddPage();
        if (pagesStarted_)
            pagesStarted_->store(out_.PageCount(), std::memory_order_relaxed);
        meta_.emplace_back();
        y_ = page_.Top;
        bodyBottom_ = page_.Height - page_.Bottom - footerHeight_;
        pageHasBody_ = false;
        if (!first) {
            meta_.back().HeaderTop = y_;
            y_ += headerHeight_;
        }
    }

    void NewPage()
    {
        StartPage(false);
        // The headers of groups that go on are shown again where the report asks for it.
        if (!repeating_ && main_.InBody && main_.Row >= 0) {
            repeating_ = true;
            for (int level = 0; level < main_.OpenGroups; ++level) {
                const GroupDef& g = main_.Def->Groups[size_t(level)];
                if (!g.RepeatHeader)
                    continue;
                for (const BandDef& b : g.Header)
                    PlaceBand(main_, b, main_.Row, { BandKind::GroupHeader, level }, page_.Left,
                        GroupLabel(main_, true, level));
            }
            repeating_ = false;
        }
    }

    QString GroupLabel(const ReportRun& run, bool header, int level) const
    {
        return run.Prefix + (header ? QStringLiteral("group header ") : QStringLiteral("group footer "))
            + run.Def->Groups[size_t(level)].Name;
    }

    bool Visible(const ExprPtr& cond, ReportRun& run, int row, Scope scope)
    {
        if (!cond)
            return true;
        ReportLayoutRowContext ctx(*this, run, row, scope, CurrentPage());
        return Evaluate(*cond, ctx).ToBool();
    }

    QFont FontFor(int index) const
    {
        const ReportFont& f = out_.Fonts[size_t(index)];
        QFont font(f.Family);
        font.setPointSizeF(f.Size);
        font.setBold(f.Bold);
        font.setItalic(f.Italic);
        font.setUnderline(f.Underline);
        return font;
    }

    const QFontMetricsF& Metrics(int font)
    {
        auto it = metrics_.find(font);
        if (it == metrics_.end())
            it = metrics_.emplace(font, QFontMetricsF(FontFor(font), &measure_)).first;
        return it->second;
    }

    const ReportLayoutCheck::TextMeasure& Measure(int font)
    {
        if (size_t(font) < measureOf_.size() && measureOf_[size_t(font)])
            return *measureOf_[size_t(font)];
        auto measure = measures_.find(font);
        if (measure == measures_.end())
            measure = measures_.emplace(font, ReportLayoutCheck::TextMeasure(out_.Fonts[size_t(font)])).first;
        if (font >= 0) {
            if (measureOf_.size() <= size_t(font))
                measureOf_.resize(size_t(font) + 1, nullptr);
            measureOf_[size_t(font)] = &measure->second;
        }
        return measure->second;
    }

    // Measured as the layout check measures (on paper and in the preview), once per text (texts
    // differing only in their figures are one).
    double Width(int font, const QString& text)
    {
        const ReportLayoutCheck::TextMeasure& measure = Measure(font);
        const auto key = std::make_pair(font, measure.FiguresAsZero(text));
        auto it = widths_.constFind(key);
        if (it != widths_.constEnd())
            return *it;
        const double width = measure.Width(key.second);
        widths_.insert(key, width);
        return width;
    }
    bool FitsOnOneLine(int font, double widthMm, const QString& text)
    {
        if (text.contains(u'\n'))
            return false;
        // A text shared by many lines (a party's name, as the rows hand it) is answered once: the
        // answer is kept with the text itself, held so that its place stands for it alone.
        FitText& known = fitTexts_[(quintptr(text.constData()) >> 4) % fitTexts_.size()];
        if (!text.isEmpty() && known.Text.constData() == text.constData() && known.Text.size() == text.size()
            && known.Font == font && known.WidthMm == widthMm)
            return known.Fits;
        const ReportLayoutCheck::TextMeasure& measure = Measure(font);
        // A column's texts mostly differ in their figures alone (amounts, balances, serials):
        // one of the shape of a text answered just before takes its answer.
        bool fits = false;
        const auto shape = std::find_if(fitShapes_.begin(), fitShapes_.end(), [&](const FitShape& s) {
            return s.Font == font && s.WidthMm == widthMm && measure.MeasuresAs(text, s.Zeroed);
        });
        if (shape != fitShapes_.end())
            fits = shape->Fits;
        else {
            fits = measure.SurelyFits(text, widthMm) || Width(font, text) <= widthMm;
            fitShapes_[nextFitShape_++ % fitShapes_.size()]
                = { font, widthMm, measure.FiguresAsZero(text), fits };
        }
        known = { text, font, widthMm, fits };
        return fits;
    }

    // The font at another size, to the tenth of a point (a few fonts serve every text of a
    // report), added once.
    int Sized(int font, double points)
    {
        ReportFont f = out_.Fonts[size_t(font)];
        f.Size = std::round(points * 10) / 10;
        return FontIndex(f);
    }
    // The font's place among the pages' fonts, added at the end when it is not there.
    int FontIndex(const ReportFont& f)
    {
        // The figures first: most fonts of a report differ in them, and they compare at once.
        const auto found = std::find_if(out_.Fonts.begin(), out_.Fonts.end(), [&f](const ReportFont& o) {
            return o.Size == f.Size && o.Bold == f.Bold && o.Italic == f.Italic && o.Underline == f.Underline
                && o.Family == f.Family;
        });
        if (found != out_.Fonts.end())
            return int(found - out_.Fonts.begin());
        out_.Fonts.push_back(f);
        return int(out_.Fonts.size()) - 1;
    }

    // The font set small enough for the text to fit, never below the smallest the check allows.
    // Screen fonts do not shrink in step with their size, so the size steps down until it fits.
    int Smaller(int font, double widthMm, const QString& text)
    {
        // A column's serials set smaller line after line differ in their figures alone.
        const ReportLayoutCheck::TextMeasure& measure = Measure(font);
        for (const SmallerShape& shape : smallerShapes_)
            if (shape.Font == font && shape.WidthMm == widthMm && measure.MeasuresAs(text, shape.Zeroed))
                return shape.Smaller;
        const int smaller = SmallerMeasured(font, widthMm, text);
        smallerShapes_[nextSmallerShape_++ % smallerShapes_.size()]
            = { font, widthMm, measure.FiguresAsZero(text), smaller };
        return smaller;
    }
    int SmallerMeasured(int font, double widthMm, const QString& text)
    {
        const double full = out_.Fonts[size_t(font)].Size;
        const double least = std::ceil(full * ReportLayoutCheck::MinTextScale * 10) / 10;
        double size = std::max(std::floor(full * widthMm / Width(font, text) * 10) / 10, least);
        int smaller = Sized(font, size);
        while (size - 0.1 >= least - 1e-9 && Width(smaller, text) > widthMm) {
            size -= 0.1;
            smaller = Sized(font, size);
        }
        return smaller;
    }

    // Names repeat line after line: each is wrapped once per font and width.
    double WrappedHeight(int font, double widthMm, const QString& text)
    {
        const auto key = std::make_tuple(font, widthMm, text);
        if (const auto it = heights_.find(key); it != heights_.end())
            return it->second;
        const double pxPerMm = MeasureDpi / 25.4;
        const QRectF r
            = Metrics(font).boundingRect(QRectF(0, 0, widthMm * pxPerMm, 1e7), Qt::TextWordWrap, text);
        const double height = r.height() / pxPerMm;
        heights_.emplace(key, height);
        return height;
    }

    // Each file once for each size it prints at.
    QImage LoadImage(const QString& path, const QSizeF& mm)
    {
        const auto key = std::make_tuple(path, mm.width(), mm.height());
        if (const auto it = images_.find(key); it != images_.end())
            return it->second;
        QImage image = ReadPicture(path, mm);
        images_.emplace(key, image);
        return image;
    }

    // What a field of the report's own bands showed for the record before: a field that reads
    // only the record's columns (no page, sum or record number) shows the same for the same
    // values, and a ledger's dates, details and names repeat line after line. Such a field is
    // formatted and measured again only when a value it reads has changed.
    struct FieldMemo {
        bool Pure = false;
        std::vector<int> Columns; // the columns it reads, through its formulas too
        bool Has = false;
        std::vector<ReportValue> Read; // their values when it was last worked out
        QString Text;
        int Font = 0;
        bool Wrap = false;
        double Height = 0;
        int Tries = 0;
        int Hits = 0;
    };

    // Whether an expression reads nothing but the record's columns, fixed formulas and texts;
    // the columns it reads go into `columns`.
    bool ReadsOnlyTheRecord(const ExprNode& root, std::vector<int>& columns, int depth = 0) const
    {
        if (depth > MaxFormulaDepth)
            return false;
        bool pure = true;
        Expression::Walk(root, [&](const ExprNode& n) {
            if (!pure)
                return;
            if (n.IsAggregate()
                || (n.Op == ExprOp::Call
                    && (n.Function == ExprFunction::PageNumber || n.Function == ExprFunction::TotalPages
                        || n.Function == ExprFunction::RecordNumber || n.Function == ExprFunction::Today)))
                pure = false;
            else if (n.Op == ExprOp::Field) {
                const int column = main_.Of(n).Column;
                if (column >= 0 && std::find(columns.begin(), columns.end(), column) == columns.end())
                    columns.push_back(column);
            } else if (n.Op == ExprOp::Formula) {
                const int slot = main_.Of(n).Slot;
                if (slot < 0)
                    pure = false;
                else if (!main_.IsFixed[size_t(slot)])
                    pure = ReadsOnlyTheRecord(*main_.Computed[size_t(slot)], columns, depth + 1);
            }
        });
        return pure;
    }

    // Two values alike in every respect (a real's sign of zero too): the same text is shown for both.
    static bool Alike(const ReportValue& a, const ReportValue& b)
    {
        const auto& x = a.Variant();
        const auto& y = b.Variant();
        if (x.index() != y.index())
            return false;
        if (const QString* t = std::get_if<QString>(&x)) {
            const QString& u = std::get<QString>(y);
            return t->constData() == u.constData() ? t->size() == u.size() : *t == u;
        }
        if (const double* d = std::get_if<double>(&x)) {
            const double e = std::get<double>(y);
            return std::memcmp(d, &e, sizeof e) == 0;
        }
        return x == y;
    }

    std::vector<FieldMemo>& FieldMemos(const BandDef& band)
    {
        auto it = fieldMemos_.find(&band);
        if (it != fieldMemos_.end())
            return it->second;
        std::vector<FieldMemo> memos(band.Elements.size());
        for (size_t k = 0; k < band.Elements.size(); ++k) {
            const ElementDef& e = band.Elements[k];
            if (e.Type == ElementType::Field && e.Expr)
                memos[k].Pure = ReadsOnlyTheRecord(*e.Expr, memos[k].Columns);
        }
        return fieldMemos_.emplace(&band, std::move(memos)).first->second;
    }

    // The items of one band for one record, placed at the band's top; answers the band's height.
    double BuildItems(ReportRun& run, const BandDef& band, int row, Scope scope, double dx, PageBand& out)
    {
        ReportLayoutRowContext ctx(*this, run, row, scope, CurrentPage());
        std::unique_ptr<SectionFormatEvent> event;
        if (!band.Name.isEmpty()) {
            const auto handler = in_.Sections.constFind(band.Name.toLower());
            if (handler != in_.Sections.constEnd()) {
                event = std::make_unique<SectionFormatEvent>(
                    band.Name, [&](const QString& name) -> ReportValue {
                        for (const ElementDef& e : band.Elements)
                            if (e.Name.compare(name, Qt::CaseInsensitive) == 0) {
                                if (e.Type == ElementType::Text)
                                    return e.Text;
                                if (e.Expr)
                                    return Evaluate(*e.Expr, ctx);
                            }
                        return {};
                    });
                event->SetPrintedSizes([&band](const QString& name) {
                    for (const ElementDef& e : band.Elements)
                        if (e.Name.compare(name, Qt::CaseInsensitive) == 0)
                            return QSizeF(e.W, e.H);
                    return QSizeF();
                });
                (*handler)(*event);
            }
        }
        double height = band.Height;
        // Only the report's own fields are remembered: a subreport's columns are bound afresh for
        // each of its runs.
        std::vector<FieldMemo>* memos = &run == &main_ ? &FieldMemos(band) : nullptr;
        const ReportRow* record = memos ? run.At(row) : nullptr;
        for (size_t k = 0; k < band.Elements.size(); ++k) {
            const ElementDef& e = band.Elements[k];
            if (!e.Visible || e.Type == ElementType::Subreport)
                continue;
            if (e.VisibleIf && !Evaluate(*e.VisibleIf, ctx).ToBool())
                continue;
            PageItem item;
            item.Rect = QRectF(dx + e.X, e.Y, e.W, e.H);
            switch (e.Type) {
            case ElementType::Text:
            case ElementType::Field: {
                item.Type = PageItem::Kind::Text;
                item.Align = e.Align;
                item.Border = e.Border;
                // Texts keep clear of their box's sides, so that two side by side never touch.
                item.Inset = ReportLayoutCheck::TextInset(e.W);
                FieldMemo* memo = memos && record && (*memos)[k].Pure ? &(*memos)[k] : nullptr;
                if (memo && memo->Has) {
                    bool same = true;
                    for (size_t c = 0; c < memo->Columns.size() && same; ++c)
                        same = Alike((*record)[size_t(memo->Columns[c])], memo->Read[c]);
                    ++memo->Tries;
                    if (same) {
                        ++memo->Hits;
                        item.Text = memo->Text;
                        item.Font = memo->Font;
                        item.Wrap = memo->Wrap;
                        item.Rect.setHeight(memo->Height);
                        if (item.Text.isEmpty() && item.Border.isEmpty())
                            continue;
                        break;
                    }
                    // A field whose values change line after line (amounts, balances) is not
                    // remembered past its first lines: comparing would only add to its work.
                    if (memo->Tries >= 64 && memo->Hits * 8 < memo->Tries) {
                        memo->Pure = false;
                        memo = nullptr;
                    }
                }
                item.Text = e.Type == ElementType::Text ? e.Text : e.Format.Apply(Evaluate(*e.Expr, ctx));
                item.Font = run.FontBase + e.Font;
                const double inner = e.W - 2 * item.Inset;
                // A text that fits on its line is drawn as one, level with the fields beside it;
                // only a longer one wraps from the top of its box, and one that cannot grow is set
                // smaller so that it prints whole.
                item.Wrap = e.CanGrow && !FitsOnOneLine(item.Font, inner, item.Text);
                if (item.Wrap && !item.Text.isEmpty()) {
                    const double h = WrappedHeight(item.Font, inner, item.Text);
                    if (h > e.H)
                        item.Rect.setHeight(h);
                } else if (!e.CanGrow && !item.Text.isEmpty()
                    && !FitsOnOneLine(item.Font, inner, item.Text)) {
                    item.Font = Smaller(item.Font, inner, item.Text);
                }
                if (memo) {
                    memo->Read.resize(memo->Columns.size());
                    for (size_t c = 0; c < memo->Columns.size(); ++c)
                        memo->Read[c] = (*record)[size_t(memo->Columns[c])];
                    memo->Text = item.Text;
                    memo->Font = item.Font;
                    memo->Wrap = item.Wrap;
                    memo->Height = item.Rect.height();
                    memo->Has = true;
                }
                if (item.Text.isEmpty() && item.Border.isEmpty())
                    continue;
                break;
            }
            case ElementType::Line:
                item.Type = PageItem::Kind::Line;
                item.LineWidth = e.LineWidth;
                break;
            case ElementType::Box:
                item.Type = PageItem::Kind::Box;
                item.LineWidth = e.LineWidth;
                break;
            case ElementType::Picture:
                item.Type = PageItem::Kind::Picture;
                Picture(e, ctx, event.get(), item);
                break;
            case ElementType::Chart:
                item.Type = PageItem::Kind::Chart;
                item.Font = run.FontBase + e.Font;
                item.Chart = Chart(e, run, row, scope);
                break;
            case ElementType::Subreport:
                break;
            }
            height = std::max(height, item.Rect.bottom());
            out.Items.push_back(std::move(item));
        }
        return height;
    }

    QString ProgramFolder() const
    {
        return in_.ProgramFolder.isEmpty() ? Paths::ProgramFolder() : in_.ProgramFolder;
    }
    QString InstallFolder() const
    {
        return in_.InstallFolder.isEmpty() ? Paths::InstallFolder() : in_.InstallFolder;
    }

    void Picture(
        const ElementDef& e, ReportLayoutRowContext& ctx, const SectionFormatEvent* event, PageItem& item)
    {
        if (event) {
            const auto it = event->Pictures().find(e.Name.toLower());
            if (!e.Name.isEmpty() && it != event->Pictures().end()) {
                item.Image = it->second.Image;
                item.Text = it->second.Name;
                return;
            }
        }
        // The blank picture first; the record's own picture when it names one that loads.
        if (!e.Blank.isEmpty()) {
            const QString blank = FindPicture(ProgramFolder(), InstallFolder(), e.Blank);
            item.Image = LoadImage(blank, QSizeF(e.W, e.H));
            item.Text = QFileInfo(blank).fileName();
        }
        if (!e.Expr)
            return;
        const QString name = Evaluate(*e.Expr, ctx).ToText().trimmed();
        if (name.isEmpty())
            return;
        const QString path = Paths::Resolve(ProgramFolder(), e.Folder + u'/' + name);
        const QImage image = LoadImage(path, QSizeF(e.W, e.H));
        if (!image.isNull()) {
            item.Image = image;
            item.Text = QFileInfo(path).fileName();
        }
    }

    std::shared_ptr<const ChartData> Chart(const ElementDef& e, ReportRun& run, int row, Scope scope)
    {
        auto data = std::make_shared<ChartData>();
        data->Kind = e.Chart;
        data->Title = e.Text;
        const auto [begin, end] = ChartRange(run, scope);
        std::vector<ReportValue> totals;
        QHash<QString, size_t> index;
        for (int r = begin; r < end; ++r) {
            ReportLayoutRowContext at(*this, run, r, scope, CurrentPage());
            const QString label = Evaluate(*e.Category, at).ToText();
            const ReportValue v = Evaluate(*e.Expr, at);
            auto it = index.constFind(label);
            if (it == index.constEnd()) {
                it = index.insert(label, data->Labels.size());
                data->Labels.push_back(label);
                totals.emplace_back();
            }
            totals[*it] = AddValues(totals[*it], v);
        }
        for (const ReportValue& t : totals) {
            data->Values.push_back(t.ToDouble());
            data->ValueTexts.push_back(e.Format.Apply(t.IsNull() ? ReportValue(int64_t(0)) : t));
        }
        return data;
    }

    std::pair<int, int> ChartRange(const ReportRun& run, Scope scope) const
    {
        if ((scope.Kind == BandKind::GroupHeader || scope.Kind == BandKind::GroupFooter) && scope.Level >= 0)
            return run.GroupRange[size_t(scope.Level)];
        if (scope.Kind == BandKind::Detail && !run.GroupRange.empty())
            return run.GroupRange.back();
        return { 0, run.Rows() };
    }

    // `built`: the band as built ahead for the record, when it was.
    void PlaceBand(ReportRun& run, const BandDef& band, int row, Scope scope, double dx, const QString& label,
        BuiltBand* built = nullptr)
    {
        if (built && built->Error)
            std::rethrow_exception(built->Error);
        if (built ? !built->Visible : !Visible(band.VisibleIf, run, row, scope))
            return;
        if (pendingBreak_ || (band.NewPageBefore && pageHasBody_)) {
            pendingBreak_ = false;
            NewPage();
        }
        PageBand placed;
        placed.Label = label;
        double height = 0;
        if (built) {
            placed.Items = std::move(built->Band.Items);
            for (const auto& [item, font] : built->OtherFonts)
                placed.Items[item].Font = FontIndex(font);
            height = built->Height;
        } else
            height = BuildItems(run, band, row, scope, dx, placed);
        if (y_ + height > bodyBottom_ && pageHasBody_) {
            NewPage();
            // Page numbers and page sums follow the new page; a band built ahead reads neither.
            if (!built) {
                placed.Items.clear();
                height = BuildItems(run, band, row, scope, dx, placed);
            }
        }
        // The items stand within the band; the pages move them down to its top.
        placed.Top = y_;
        if (!placed.Items.empty())
            out_.AddBand(CurrentPage(), placed);
        // A band built ahead is freed with its record, where it was built.
        if (built)
            built->Band.Items = std::move(placed.Items);
        y_ += height;
        pageHasBody_ = true;
        if (&run == &main_ && scope.Kind == BandKind::Detail) {
            PageMeta& m = meta_.back();
            if (m.FirstRow < 0) {
                m.FirstRow = row;
                if (keepPageRows_ && main_.Window)
                    main_.Window->Keep(row);
            }
            m.LastRow = row;
        }
        for (const ElementDef& e : band.Elements)
            if (e.Type == ElementType::Subreport && e.Visible)
                LaySubreport(e, run, row, scope, dx + e.X);
        if (band.NewPageAfter)
            pendingBreak_ = true;
    }

    void PlaceBands(ReportRun& run, const std::vector<BandDef>& bands, int row, Scope scope, double dx,
        const QString& label)
    {
        for (const BandDef& b : bands)
            PlaceBand(run, b, row, scope, dx, label);
    }

    void LaySubreport(const ElementDef& e, ReportRun& parent, int row, Scope scope, double dx)
    {
        const auto source = in_.Subreports.find(&e);
        if (source == in_.Subreports.end() || !source->second)
            return;
        std::vector<ReportValue> links;
        ReportLayoutRowContext ctx(*this, parent, row, scope, CurrentPage());
        for (const auto& [column, expr] : e.Links)
            links.push_back(Evaluate(*expr, ctx));
        const ReportData data = source->second->Fetch(links);
        ReportRun sub;
        sub.Prefix = parent.Prefix + QStringLiteral("sub ");
        auto base = fontBase_.find(&e);
        if (base == fontBase_.end()) {
            base = fontBase_.emplace(&e, int(out_.Fonts.size())).first;
            for (const ReportFont& f : e.Subreport->Fonts)
                out_.Fonts.push_back(f);
        }
        sub.FontBase = base->second;
        PrepareRun(sub, *e.Subreport, data, source->second->Formulas);
        LayBody(sub, dx, false);
    }

    void LayBody(ReportRun& run, double dx, bool isMain)
    {
        const ReportDefinition& d = *run.Def;
        const int levels = int(d.Groups.size());
        // A stream's rows are counted as they come: `has` reads up to the row asked for.
        const bool streamed = run.Window != nullptr;
        auto has = [&run, streamed](int i) { return streamed ? run.At(i) != nullptr : i < run.Rows(); };
        run.Row = has(0) ? 0 : -1;
        PlaceBands(run, d.ReportHeader, run.Row, { BandKind::ReportHeader, -1 }, dx,
            run.Prefix + QStringLiteral("report header"));
        if (isMain && CurrentPage() == 0 && meta_[0].HeaderTop < 0) {
            meta_[0].HeaderTop = y_;
            y_ += headerHeight_;
        }
        run.InBody = true;
        auto sameKey = [&](int a, int b, int level) {
            const int c = run.GroupColumns[size_t(level)];
            return CompareValues((*run.At(a))[size_t(c)], (*run.At(b))[size_t(c)]) == 0;
        };
        int i = 0;
        for (; has(i); ++i) {
            if (isMain && stop_ && i % 256 == 0 && stop_->load(std::memory_order_relaxed))
                throw Stopped {};
            int level = 0;
            if (i > 0) {
                level = levels;
                for (int l = 0; l < levels; ++l)
                    if (!sameKey(i - 1, i, l)) {
                        level = l;
                        break;
                    }
                // Close the groups that end, innermost first, on the last row they hold.
                run.Row = i - 1;
                for (int l = levels - 1; l >= level; --l) {
                    PlaceBands(run, d.Groups[size_t(l)].Footer, i - 1, { BandKind::GroupFooter, l }, dx,
                        GroupLabel(run, false, l));
                    run.OpenGroups = l;
                }
            }
            run.Row = i;
            if (streamed)
                AddToSums(i, level);
            if (level < levels) {
                for (int l = level; l < levels && !streamed; ++l) {
                    const int n = run.Rows();
                    int end = i + 1;
                    while (end < n && [&] {
                        for (int k = 0; k <= l; ++k)
                            if (!sameKey(i, end, k))
                                return false;
                        return true;
                    }())
                        ++end;
                    run.GroupRange[size_t(l)] = { i, end };
                }
                if (i > 0) {
                    for (int l = level; l < levels; ++l)
                        if (d.Groups[size_t(l)].NewPage && pageHasBody_) {
                            pendingBreak_ = false;
                            NewPage();
                            break;
                        }
                }
                // A group header is not left alone at the foot of a page.
                double need = d.Detail.empty() ? 0 : d.Detail.front().Height;
                for (int l = level; l < levels; ++l)
                    for (const BandDef& b : d.Groups[size_t(l)].Header)
                        need += b.Height;
                if (pageHasBody_ && y_ + need > bodyBottom_ && need <= bodyBottom_ - page_.Top) {
                    pendingBreak_ = false;
                    NewPage();
                }
                for (int l = level; l < levels; ++l) {
                    PlaceBands(run, d.Groups[size_t(l)].Header, i, { BandKind::GroupHeader, l }, dx,
                        GroupLabel(run, true, l));
                    run.OpenGroups = l + 1;
                }
            }
            std::vector<BuiltBand>* built = streamed ? run.Window->BuiltAt(i) : nullptr;
            for (size_t b = 0; b < d.Detail.size(); ++b)
                PlaceBand(run, d.Detail[b], i, { BandKind::Detail, levels - 1 }, dx,
                    run.Prefix + QStringLiteral("detail"), built ? &(*built)[b] : nullptr);
            // The row before is still read by the footers of groups that end with it.
            if (streamed)
                run.Window->Release(i - 1);
        }
        const int n = i;
        if (n > 0) {
            run.Row = n - 1;
            for (int l = levels - 1; l >= 0; --l) {
                PlaceBands(run, d.Groups[size_t(l)].Footer, n - 1, { BandKind::GroupFooter, l }, dx,
                    GroupLabel(run, false, l));
                run.OpenGroups = l;
            }
        }
        run.InBody = false;
        PlaceBands(run, d.ReportFooter, n - 1, { BandKind::ReportFooter, -1 }, dx,
            run.Prefix + QStringLiteral("report footer"));
    }

    // Page headers and footers go on last, when every page and its records are known.
    void FinishPages()
    {
        const double footerTop = page_.Height - page_.Bottom - footerHeight_;
        int lastRow = main_.Rows() > 0 ? 0 : -1;
        finishing_ = true;
        for (int p = 0; p < PageCount(); ++p) {
            PageMeta& m = meta_[size_t(p)];
            m.Final = true;
            const int headerRow = m.FirstRow >= 0 ? m.FirstRow : lastRow;
            if (m.LastRow >= 0)
                lastRow = m.LastRow;
            finishPage_ = p;
            // The page header's or footer's bands, placed from `top` down.
            auto place = [&](const std::vector<BandDef>& defs, BandKind kind, const QString& label, int row,
                             double top, std::vector<PageBand>& into) {
                double y = top;
                for (const BandDef& b : defs) {
                    if (Visible(b.VisibleIf, main_, row, { kind, -1 })) {
                        PageBand pb;
                        pb.Label = label;
                        pb.Top = y;
                        BuildItems(main_, b, row, { kind, -1 }, page_.Left, pb);
                        if (!pb.Items.empty())
                            into.push_back(std::move(pb));
                    }
                    y += b.Height;
                }
            };
            if (m.HeaderTop >= 0) {
                std::vector<PageBand> header;
                place(in_.Definition->PageHeader, BandKind::PageHeader, QStringLiteral("page header"),
                    headerRow, m.HeaderTop, header);
                // The header goes in where it stands on the page (below the report header on page 1).
                out_.AddHeaderBands(p, m.HeaderTop, header);
            }
            std::vector<PageBand> footer;
            place(in_.Definition->PageFooter, BandKind::PageFooter, QStringLiteral("page footer"), lastRow,
                footerTop, footer);
            out_.AddFooterBands(p, footer);
        }
        finishing_ = false;
    }

public:
    int PageFor(int contextPage) const { return finishing_ ? finishPage_ : contextPage; }
    bool CountUnknown() const { return countUnknown_; }

private:
    const LayoutInput& in_;
    const PageDef& page_;
    const std::atomic<bool>* stop_ = nullptr;
    std::atomic<int>* pagesStarted_ = nullptr;
    int pageLimit_ = 0; // pages laid out before the layout ends early; 0 for all
    bool countUnknown_ = false;
    bool keepPageRows_ = false;
    ReportData drained_;
    ReportData ahead_; // a builder's: the rows of the part it builds
    ReportPages out_;
    ReportRun main_;
    std::vector<PageMeta> meta_;
    double y_ = 0;
    double bodyBottom_ = 0;
    double headerHeight_ = 0;
    double footerHeight_ = 0;
    bool pageHasBody_ = false;
    bool pendingBreak_ = false;
    bool repeating_ = false;
    bool finishing_ = false;
    int finishPage_ = 0;
    QImage measure_;
    std::map<int, QFontMetricsF> metrics_;
    std::map<int, ReportLayoutCheck::TextMeasure> measures_;
    std::vector<const ReportLayoutCheck::TextMeasure*> measureOf_; // by font, once measured
    QHash<std::pair<int, QString>, double> widths_;
    std::map<std::tuple<int, double, QString>, double> heights_;
    std::map<std::tuple<QString, double, double>, QImage> images_;
    std::map<const ElementDef*, int> fontBase_;
    std::unordered_map<const BandDef*, std::vector<FieldMemo>> fieldMemos_;
    struct FitShape {
        int Font = -1;
        double WidthMm = 0;
        QString Zeroed;
        bool Fits = false;
    };
    std::array<FitShape, 16> fitShapes_;
    struct SmallerShape {
        int Font = -1;
        double WidthMm = 0;
        QString Zeroed;
        int Smaller = 0;
    };
    std::array<SmallerShape, 8> smallerShapes_;
    size_t nextSmallerShape_ = 0;
    struct FitText {
        QString Text;
        int Font = -1;
        double WidthMm = 0;
        bool Fits = false;
    };
    std::vector<FitText> fitTexts_ = std::vector<FitText>(1024);
    size_t nextFitShape_ = 0;
};

ReportValue ReportLayoutRowContext::Formula(const ExprNode& n)
{
    const size_t slot = size_t(run_.Of(n).Slot);
    if (run_.IsFixed[slot])
        return run_.Fixed[slot];
    const int page = l_.PageFor(page_);
    const ReportRun::FormulaMemo& memo = run_.Memo[slot];
    if (memo.Row == row_ && memo.Kind == int(scope_.Kind) && memo.Level == scope_.Level && memo.Page == page)
        return memo.Value;
    if (depth_ >= MaxFormulaDepth)
        throw ReportError(QStringLiteral("The formula {@%1} refers to itself.").arg(n.Name));
    ++depth_;
    const ReportValue v = Evaluate(*run_.Computed[slot], *this);
    --depth_;
    run_.Memo[slot] = { row_, int(scope_.Kind), scope_.Level, page, v };
    return v;
}

std::pair<int, int> ReportLayoutRowContext::Range(int scope) const
{
    if (scope == ScopeDefault) {
        switch (scope_.Kind) {
        case BandKind::ReportHeader:
        case BandKind::ReportFooter:
            scope = ScopeReport;
            break;
        case BandKind::PageHeader:
        case BandKind::PageFooter:
            scope = ScopePage;
            break;
        default:
            scope = scope_.Level;
            break;
        }
    }
    if (scope == ScopePage)
        return l_.PageRows(l_.PageFor(page_), row_);
    if (scope >= 0 && scope < int(run_.GroupRange.size()))
        return run_.GroupRange[size_t(scope)];
    return { 0, run_.Rows() };
}

ReportValue ReportLayoutRowContext::Aggregate(const ExprNode& n)
{
    if (run_.Window) {
        // Kept as the rows went by: every sum the report reads was found and kept.
        const RunningAggregate& sum = run_.Sums.at(&n);
        switch (n.Function) {
        case ExprFunction::Count:
            return int64_t(sum.Rows);
        case ExprFunction::Sum:
        case ExprFunction::SumDistinct:
            return sum.Total.IsNull() ? ReportValue(int64_t(0)) : sum.Total;
        case ExprFunction::Min:
        case ExprFunction::Max:
            return sum.Best;
        case ExprFunction::Avg:
            if (sum.Count == 0)
                return {};
            return sum.Total.Type() == ReportValue::Kind::Money
                ? ReportValue(sum.Total.ToMoney().DividedBy(sum.Count))
                : ReportValue(sum.Total.ToDouble() / sum.Count);
        default:
            return {};
        }
    }
    const ReportRun::Bound& bound = run_.Of(n);
    const auto [begin, end] = Range(bound.Column);
    if (n.Function == ExprFunction::Count)
        return int64_t(std::max(0, end - begin));
    const ExprNode& arg = *n.Args[0];
    if (n.Function == ExprFunction::RunningSum) {
        RunningState& s = run_.Running[size_t(bound.Slot)];
        if (s.Start != begin || row_ < s.Last) {
            s.Start = begin;
            s.Last = begin - 1;
            s.Total = {};
        }
        for (int r = std::max(s.Last + 1, begin); r <= row_ && r < end; ++r) {
            ReportLayoutRowContext at(l_, run_, r, scope_, page_);
            s.Total = AddValues(s.Total, Evaluate(arg, at));
            s.Last = r;
        }
        return s.Total.IsNull() ? ReportValue(int64_t(0)) : s.Total;
    }
    const auto key = std::make_tuple(&n, begin, end);
    const auto cached = run_.Aggregates.find(key);
    if (cached != run_.Aggregates.end())
        return cached->second;
    ReportValue total;
    ReportValue best;
    int count = 0;
    QSet<QString> keys;
    for (int r = begin; r < end; ++r) {
        ReportLayoutRowContext at(l_, run_, r, scope_, page_);
        const ReportValue v = Evaluate(arg, at);
        if (v.IsNull())
            continue;
        if (n.Function == ExprFunction::SumDistinct) {
            const QString key = Evaluate(*n.Args[1], at).ToText();
            if (keys.contains(key))
                continue;
            keys.insert(key);
        }
        ++count;
        total = AddValues(total, v);
        if (best.IsNull()
            || (n.Function == ExprFunction::Min ? CompareValues(v, best) < 0 : CompareValues(v, best) > 0))
            best = v;
    }
    ReportValue result;
    switch (n.Function) {
    case ExprFunction::Sum:
    case ExprFunction::SumDistinct:
        result = total.IsNull() ? ReportValue(int64_t(0)) : total;
        break;
    case ExprFunction::Min:
    case ExprFunction::Max:
        result = best;
        break;
    case ExprFunction::Avg:
        if (count > 0)
            result = total.Type() == ReportValue::Kind::Money ? ReportValue(total.ToMoney().DividedBy(count))
                                                              : ReportValue(total.ToDouble() / count);
        break;
    default:
        break;
    }
    run_.Aggregates.emplace(key, result);
    return result;
}

ReportValue ReportLayoutRowContext::Special(ExprFunction f)
{
    switch (f) {
    case ExprFunction::PageNumber:
        return int64_t(l_.PageFor(page_) + 1);
    case ExprFunction::TotalPages:
        if (l_.CountUnknown())
            return {};
        return int64_t(l_.PageCount());
    case ExprFunction::RecordNumber:
        return int64_t(row_ + 1);
    default:
        return {};
    }
}

} // namespace

void Check(const ReportDefinition& def, const ReportData& shape)
{
    ReportRun run;
    PrepareRun(run, def, shape, {});
}

ReportPages LayOut(const LayoutInput& input, const std::atomic<bool>* stop, std::atomic<int>* pagesStarted)
{
    if (!input.Definition)
        throw ReportError(QStringLiteral("No report to lay out."));
    std::optional<Formats::ShortDateOfThread> dates;
    if (!input.ShortDate.isEmpty())
        dates.emplace(input.ShortDate);
    std::optional<AmountInWordsOfThread> words;
    if (input.AmountInWords)
        words.emplace(input.AmountInWords);
    return Layouter(input, stop, pagesStarted).Lay();
}

namespace {

bool FirstPageStandsAlone(const LayoutInput& in)
{
    if (!in.Sections.isEmpty() || !in.Subreports.empty())
        return false;
    const ReportDefinition& def = *in.Definition;
    for (const BandDef* b : def.AllBands())
        for (const ElementDef& e : b->Elements)
            if (e.Type == ElementType::Picture || e.Type == ElementType::Subreport)
                return false;
    return true;
}

} // namespace

std::optional<FirstPage> LayOutFirstPage(const LayoutInput& input)
{
    return LayOutFirstPages(input, 1);
}

std::optional<FirstPage> LayOutFirstPages(
    const LayoutInput& input, int pages, const std::atomic<bool>* stop, std::atomic<int>* pagesStarted)
{
    if (!input.Definition)
        throw ReportError(QStringLiteral("No report to lay out."));
    if (!FirstPageStandsAlone(input))
        return std::nullopt;
    std::optional<Formats::ShortDateOfThread> dates;
    if (!input.ShortDate.isEmpty())
        dates.emplace(input.ShortDate);
    std::optional<AmountInWordsOfThread> words;
    if (input.AmountInWords)
        words.emplace(input.AmountInWords);
    return Layouter(input, stop, pagesStarted).LayFirst(pages);
}

} // namespace ReportLayout
