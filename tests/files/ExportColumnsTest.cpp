// The exports read only the columns of the chosen fields, each once, and
// each field its own column.
#include "files/TaxExport.h"

#include <gtest/gtest.h>

using namespace files::exportdata;

TEST(ExportColumns, EveryFieldFindsItsOwnColumnAndTheProgressItsThree)
{
    for (TaxKind kind : {TaxKind::RealEstate, TaxKind::PerCapita}) {
        for (const Selection& s : {select(kind, [](const Field&) { return true; }), select(kind, [](const Field& f) { return f.box == "chkCity"; })}) {
            const ExportColumns c = exportColumns(s);
            ASSERT_EQ(c.place.size(), s.size());
            for (size_t i = 0; i < s.size(); ++i)
                EXPECT_EQ(c.names.value(c.place[i]), s[i]->column) << s[i]->box.toStdString();
            EXPECT_EQ(c.names.value(c.shown[0]), "District");
            EXPECT_EQ(c.names.value(c.shown[1]), "Control");
            EXPECT_EQ(c.names.value(c.shown[2]), "Name");
            QStringList unique = c.names;
            unique.removeDuplicates();
            EXPECT_EQ(unique, c.names);   // a column shared by two fields is read once
        }
    }
    EXPECT_EQ(exportColumns(select(TaxKind::PerCapita, [](const Field& f) { return f.box == "chkCity"; })).names,
              QStringList({"City", "District", "Control", "Name"}));
}
