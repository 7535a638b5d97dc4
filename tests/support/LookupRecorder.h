#pragma once

#include "common/Lookup.h"

#include <QStringList>
#include <memory>
#include <utility>

// Lookup lists are recorded by kind, in order, instead of shown; the test hands the choice over
// itself (Lookup::Deliver, Lookup::Skip).
inline void RecordLookups(QStringList& opened)
{
    struct Recorder : Lookup::Presenter {
        QStringList* opened;
        void Open(const QString& kind) override { *opened << kind; }
    };
    auto rec = std::make_unique<Recorder>();
    rec->opened = &opened;
    Lookup::SetPresenter(std::move(rec));
}
