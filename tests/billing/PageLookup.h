#pragma once
// Finding what a page drew on a recording surface, with a message naming
// every text drawn when the one asked for is not there.

#include "platform/RecordingSurface.h"

#include <gtest/gtest.h>

namespace test {

struct PageLookup {
    printing::RecordingSurface s;

    const printing::DrawOp& text(const QString& t, int occurrence = 1) const
    {
        const printing::DrawOp* op = s.findText(t, occurrence);
        EXPECT_NE(op, nullptr) << "no text \"" << t.toStdString() << "\" in " << s.texts().join(" | ").toStdString();
        static const printing::DrawOp none;
        return op ? *op : none;
    }
    bool has(const QString& t) const { return s.findText(t) != nullptr; }
};

} // namespace test
