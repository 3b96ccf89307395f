/*
 * Progress::none() hands out one shared NoProgress that shows nothing and never stops.
 */
#include "Progress.h"

namespace {

class NoProgress : public Progress
{
public:
    bool advance(qint64, qint64, const QString &) override { return true; }
    bool canceled() const override { return false; }
};

} // namespace

Progress &Progress::none()
{
    static NoProgress none;
    return none;
}
