/*
 * Builds the two field tables, real estate and per capita, from rows of literals. Small helpers
 * fill in what most entries share, loops turn each literal row into a Field, and settings that
 * differ are then changed by position or by column name. An amount that comes in three periods is
 * written once and expands to a discount, a face and a penalty entry. The order of the push_back
 * calls is the order of the table, whatever place an entry has on the window. Both tables are
 * built on the first call of fields() and handed out by reference from then on.
 */
#include "files/ExportFields.h"

namespace files::exportdata {

namespace {

// The braces fill the first seven members of Field in the order they are declared, so a member
// inserted among them would shift the values here. What is not named keeps its default: ticked,
// enabled, visible, no preset.
Field text(const char* box, const char* caption, const char* title, const char* column, int left, int top, const char* format = "@")
{
    Field f{box, caption, title, column, Value::Text, Cell::Text, format};
    f.left = left;
    f.top = top;
    return f;
}

// Starts from text() and changes only how the value is written. With "0" the workbook gets a
// number; with "@" it gets a string, while the value itself still counts as a plain decimal for
// the text files.
Field number(const char* box, const char* caption, const char* title, const char* column, int left, int top, const char* format)
{
    Field f = text(box, caption, title, column, left, top, format);
    f.value = Value::Number;
    f.cell = QString::fromLatin1(format) == QStringLiteral("@") ? Cell::Text : Cell::Number;
    return f;
}

// The real-estate window's grid: a row every 360 twips from 1440. The
// property column stands a little left of the 1560-twip pitch, so that its
// longest caption ("C & G Assess Land") ends before the amount columns.
int row(int n) { return 1440 + 360 * n; }
// Left edges in twips. The gaps of 1380 and 1740, less 15 twips of air, give the box widths at the
// end of realEstate(): 1365 for the bill column and 1725 for the property column.
constexpr int kBillLeft = 960, kPropertyLeft = 2340, kAmountsLeft = 4080;

// Appends the entries in file order, not window order: Exempt stands in the property column but
// follows the payments here. Box widths come last, once each entry has its left edge.
std::vector<Field> realEstate()
{
    std::vector<Field> all;
    // The four strings of a row are box, caption, title and column, the order in which text()
    // takes them. Caption and title may differ, as with "Map" and "Map #". A row added here needs
    // the bound of the loop below raised as well.
    const char* left[][4] = {{"chkDistrict", "District", "District", "District"}, {"chkWard", "Ward", "Ward", "Ward"},
                             {"chkControl", "Control #", "Control #", "Control"}, {"chkBillNo", "CT Bill #", "CT Bill #", "BillNo"},
                             {"chkSCBillNo", "SC Bill #", "SC Bill #", "SCBillNo"}, {"chkMap", "Map", "Map #", "Map"},
                             {"chkName", "Name", "Name", "Name"}, {"chkCoOwner", "Co Owner", "Co Owner", "CoOwner"},
                             {"chkAddr1", "Address 1", "Address 1", "Addr1"}, {"chkAddr2", "Address 2", "Address 2", "Addr2"},
                             {"chkCity", "City", "City", "City"}, {"chkState", "State", "State", "State"},
                             {"chkZipCode", "Zipcode", "Zip Code", "ZipCode"}, {"chkZipCode2", "Zip + 4", "Zip + 4", "ZipCode2"}};
    for (int i = 0; i < 14; ++i)
        all.push_back(text(left[i][0], left[i][1], left[i][2], left[i][3], kBillLeft, row(i)));
    all.push_back(text("chkAcreage", "Acreage", "Acreage", "Acreage", kPropertyLeft, row(0), "0.###"));
    // Only the workbook cell turns numeric. The value stays Value::Text, so the comma-separated
    // file still gets the acreage as stored.
    all.back().cell = Cell::Number;
    const char* property[][4] = {{"chkLandUse", "Land Use", "Land Use", "LandUse"}, {"chkDesc1", "Description 1", "Description #1", "Desc1"},
                                 {"chkDesc2", "Description 2", "Description #2", "Desc2"}, {"chkDesc3", "Description 3", "Description #3", "Desc3"},
                                 {"chkDeedBook", "Deed Book", "Deed Book", "DeedBook"}, {"chkDeedPage", "Deed Page", "Deed Page", "DeedPage"}};
    // Acreage holds row 0 of this column, so these six take rows 1 to 6 and the assessed values
    // below them rows 7 to 10.
    for (int i = 0; i < 6; ++i)
        all.push_back(text(property[i][0], property[i][1], property[i][2], property[i][3], kPropertyLeft, row(i + 1)));
    const char* assessed[][4] = {{"chkAssLand", "Assess Land", "Assessed Land", "Assland"}, {"chkAssImpr", "Assess Impr", "Assessed Bldg", "AssImpr"},
                                 {"chkMVLand", "Market Land", "Market Land", "MVLand"}, {"chkMVImpr", "Market Impr", "Market Bldg", "MVImpr"}};
    for (int i = 0; i < 4; ++i)
        all.push_back(number(assessed[i][0], assessed[i][1], assessed[i][2], assessed[i][3], kPropertyLeft, row(i + 7), "0"));
    // The doubled ampersand belongs to the box caption alone, where a single one would mark a
    // shortcut key; the title is plain text and needs one. "@" makes the workbook cell text.
    all.push_back(number("chkCGAssLand", "C && G Assess Land", "Clean & Green Assessed Land", "CGAssLand", kPropertyLeft, row(11), "@"));

    // The amount triples: discount under "Discount:", face under "Face:", penalty under "Penalty:".
    struct Triple {
        // Pieces of names rather than whole ones: addTriple puts the period letter before boxes
        // and column, and the period word after name.
        const char *boxes, *caption, *name, *column;
        Preset preset;
        bool ticked;
    };
    // The place in this list is also the row on the window. The two entries without a preset start
    // unticked, and the tax type buttons leave them alone.
    const Triple triples[] = {
        {"County", "County", "County", "County", Preset::CountyMunicipal, true},
        {"C1Face", "County Special", "County Special", "C1Face", Preset::None, false},
        {"Library", "Library", "Library", "C1Face", Preset::CountyMunicipal, true},
        {"Twp", "Twp/Boro/City", "Twp/Boro/City", "Twp", Preset::CountyMunicipal, true},
        {"S1Face", "Special 1", "Special 1", "S1Face", Preset::CountyMunicipal, true},
        {"S2Face", "Special 2", "Special 2", "S2Face", Preset::CountyMunicipal, true},
        {"S3Face", "Special 3", "Special 3", "S3Face", Preset::CountyMunicipal, true},
        {"S4Face", "Special 4", "Special 4", "S4Face", Preset::CountyMunicipal, true},
        {"S5Face", "Special 5", "Special 5", "S5Face", Preset::CountyMunicipal, true},
        {"School", "School", "School", "School", Preset::School, true},
        {"Sch1Face", "School Special", "School Special", "Sch1Face", Preset::None, false},
    };
    // Adds three entries for one amount, all on window row n. For County they are chkDCounty,
    // "County Discount", column DCounty; then chkCounty, "County Face", column County; then
    // chkPCounty, "County Penalty", column PCounty. With asStored the workbook gets text cells
    // instead of "$0.00" amounts; the value stays Value::Money either way.
    auto addTriple = [&all](const Triple& t, int n, bool asStored) {
        const char* period[3][2] = {{"D", " Discount"}, {"", " Face"}, {"P", " Penalty"}};
        const int lefts[3] = {kAmountsLeft, 5640, 7200};
        for (int p = 0; p < 3; ++p) {
            Field f{QStringLiteral("chk") + QLatin1String(period[p][0]) + QLatin1String(t.boxes), QLatin1String(t.caption),
                    QLatin1String(t.name) + QLatin1String(period[p][1]), QLatin1String(period[p][0]) + QLatin1String(t.column),
                    Value::Money, asStored ? Cell::Text : Cell::Amount, asStored ? QStringLiteral("@") : QStringLiteral("$0.00")};
            f.left = lefts[p];
            f.top = row(n);
            f.preset = t.preset;
            f.ticked = t.ticked;
            all.push_back(f);
        }
    };
    // The index serves twice, as the entry and as its row, so the triples fill rows 0 to 10 and
    // leave row 11 for the exclusion added further down.
    for (int n = 0; n < 11; ++n)
        addTriple(triples[n], n, false);
    const char* payments[][3] = {{"chkPayment1", "Payment 1", "Face Payment 1"}, {"chkPayment2", "Payment 2", "Face Payment 2"},
                                 {"chkPayment3", "Payment 3", "Face Payment 3"}, {"chkPenPayment1", "Penalty Payment 1", "Penalty Payment 1"},
                                 {"chkPenPayment2", "Penalty Payment 2", "Penalty Payment 2"},
                                 {"chkPenPayment3", "Penalty Payment 3", "Penalty Payment 3"}};
    for (int i = 0; i < 6; ++i) {
        // The column is the box name without its first three letters: chkPenPayment1 reads
        // PenPayment1. A box renamed here would therefore read another column.
        Field f{payments[i][0], payments[i][1], payments[i][2], QString(payments[i][0]).mid(3), Value::Money, Cell::Amount, "$0.00"};
        f.left = 9000;
        f.top = row(i);
        f.boxWidth = 2295;
        f.preset = Preset::School;
        all.push_back(f);
    }
    // Row 12 is the first free one in the property column, at 1440 + 360 * 12 = 5760 twips.
    Field exempt = text("chkExempt", "Exempt", "Exempt", "Exempt", kPropertyLeft, row(12));
    all.push_back(exempt);
    const char* homestead[][4] = {{"chkHomesteadFlag", "Homestead Flag", "Homestead Accepted", "HomesteadFlag"},
                                  {"chkFarmsteadFlag", "Farmstead Flag", "Farmstead Accepted", "FarmsteadFlag"},
                                  {"chkHomesteadValue", "Homestead Value", "Max Homestead Assessed Value", "HomesteadValue"},
                                  {"chkFarmsteadValue", "Farmstead Value", "Max Farmstead Assessed Value", "FarmsteadValue"},
                                  {"chkHomesteadExclusion", "Homestead Exclusion", "Homestead Exclusion", "HSExclusion"},
                                  {"chkFarmsteadExclusion", "Farmstead Exclusion", "Farmstead Exclusion", "FSExclusion"}};
    // The first two rows are flags and go out as text; the other four are numbers kept in text
    // cells. They stand at rows 6 to 11, right under the six payments.
    for (int i = 0; i < 6; ++i) {
        Field f = i < 2 ? text(homestead[i][0], homestead[i][1], homestead[i][2], homestead[i][3], 9000, row(6 + i))
                        : number(homestead[i][0], homestead[i][1], homestead[i][2], homestead[i][3], 9000, row(6 + i), "@");
        f.boxWidth = 2295;
        f.preset = Preset::School;
        all.push_back(f);
    }
    // The only triple added as stored. It takes the row under the eleven amounts, and having no
    // preset it changes only by a click on its boxes.
    addTriple({"ExcFace", "Act 1 Exclusion", "Exclusion", "ExcFace", Preset::None, false}, 11, true);
    Field aa = text("chkAAFlag", "Articles of Agreement", "Articles Of Agreement", "AAFlag", 9000, row(12));
    aa.boxWidth = 2295;
    aa.ticked = false;
    all.push_back(aa);
    // The boxes of the five left columns are as wide as their column.
    for (Field& f : all)
        if (f.left == kBillLeft)
            f.boxWidth = kPropertyLeft - kBillLeft - 15;
        else if (f.left == kPropertyLeft)
            f.boxWidth = kAmountsLeft - kPropertyLeft - 15;
        else if (f.left < 9000)
            f.boxWidth = 1545;
    // Entries at 9000 match none of the branches above and keep the 2295 given to them where they
    // were made.
    return all;
}

// Makes the plain fields first and the tax amounts after them. Unlike the real estate entries,
// these also carry a width and a Fixed kind for the fixed-width file.
std::vector<Field> perCapita()
{
    std::vector<Field> all;
    struct Plain {
        const char *box, *caption, *title, *column;
        int width;
        Fixed fixed;
        int left, top;
    };
    // The last two numbers are left and top in twips: three columns at 240, 1800 and 3360, each
    // starting at 2160 and going down by 360.
    const Plain plain[] = {
        {"chkDistrict", "District", "District", "District", 2, Fixed::StoredText, 240, 2160},
        {"chkBillNo", "CT Bill #", "CT Bill #", "BillNo", 6, Fixed::StoredText, 240, 2520},
        {"chkSCBillNo", "SC Bill #", "SC Bill #", "SCBillNo", 6, Fixed::StoredText, 240, 2880},
        {"chkControl", "Control", "Control #", "Control", 6, Fixed::StoredText, 240, 3240},
        {"chkPrefix", "Prefix", "Prefix", "Prefix", 50, Fixed::Text, 240, 3600},
        {"chkFName", "First Name", "First Name", "FName", 50, Fixed::Text, 240, 3960},
        {"chkMName", "Middle Name", "Middle Name", "MName", 50, Fixed::Text, 240, 4320},
        {"chkLName", "Last Name", "Last Name", "LName", 50, Fixed::Text, 240, 4680},
        {"chkSuffix", "Suffix", "Suffix", "Suffix", 50, Fixed::Text, 240, 5040},
        {"chkRelationship", "Relationship", "Relationship", "Relationship", 50, Fixed::Text, 240, 5400},
        {"chkAddr1", "Care Of", "Care Of", "Addr1", 50, Fixed::Text, 240, 5760},
        {"chkAddr2", "Address", "Address", "Addr2", 50, Fixed::Text, 1800, 2160},
        {"chkStreetNumber", "Street Number", "Street Number", "StreetNumber", 50, Fixed::Text, 1800, 2520},
        {"chkStreetName", "Street Name", "Street Name", "StreetName", 50, Fixed::Text, 1800, 2880},
        {"chkStreetSuffix", "Street Suffix", "Street Suffix", "StreetSuffix", 50, Fixed::Text, 1800, 3240},
        {"chkAptLot", "Apt / Lot", "Apt/Lot", "AptLot", 50, Fixed::Text, 1800, 3600},
        {"chkCity", "City", "City", "City", 25, Fixed::Text, 1800, 3960},
        {"chkState", "State", "State", "State", 2, Fixed::StoredText, 1800, 4320},
        {"chkZipCode", "Zipcode", "Zip Code", "ZipCode", 5, Fixed::StoredText, 1800, 4680},
        {"chkZipCode2", "Zip + 4", "Zip + 4", "ZipCode2", 4, Fixed::StoredText, 1800, 5040},
        {"chkBirthdate", "Birthdate", "BirthDate", "Birthdate", 10, Fixed::Date, 3360, 2160},
        {"chkOccuCode", "Occupation Code", "Occupation Code", "OccuCode", 5, Fixed::StoredText, 3360, 2520},
        {"chkOccuValue", "Occupation Value", "Occupation Value", "OccuValue", 10, Fixed::Number, 3360, 2880},
        {"chkChangeDate", "Change Date", "Change Date", "ChangeDate", 10, Fixed::Date, 3360, 3240},
        {"chkSSN", "SSN", "SSN", "SSN", 9, Fixed::StoredText, 3360, 3600},
    };
    for (const Plain& p : plain) {
        // Each field starts as plain text with no cell format; the tests on the column name below
        // change the few that differ, so a renamed column must be renamed there too.
        Field f{p.box, p.caption, p.title, p.column, Value::Text, Cell::Text, QString()};
        f.width = p.width;
        f.fixed = p.fixed;
        f.left = p.left;
        f.top = p.top;
        const QString column = f.column;
        // Changes the workbook's title alone. The other files keep "Prefix" and "Suffix", since
        // workbookTitle() falls back to title only when cellTitle is empty.
        if (column == QStringLiteral("Prefix") || column == QStringLiteral("Suffix"))
            f.cellTitle = QStringLiteral("Name ") + column;
        else if (column == QStringLiteral("Addr1"))
            f.cellTitle = QStringLiteral("care Of");
        else if (column == QStringLiteral("Birthdate")) {
            f.cellTitle = QStringLiteral("Birthdate");
            f.value = Value::Date;
            f.cell = Cell::Date;
        } else if (column == QStringLiteral("OccuValue")) {
            f.value = Value::Number;
            f.cell = Cell::Number;
        } else if (column == QStringLiteral("ChangeDate")) {
            // Unlike Birthdate, which becomes a true date cell, this one reaches the workbook as
            // text with two-digit month and day.
            f.value = Value::DateText;
            f.cell = Cell::DateText;
        }
        if (column == QStringLiteral("OccuCode") || column == QStringLiteral("OccuValue"))
            f.boxWidth = 1575;
        else if (column == QStringLiteral("SSN"))
            f.boxWidth = 1215;
        f.ticked = !QStringList({"Relationship", "StreetNumber", "StreetName", "StreetSuffix", "AptLot", "Birthdate", "ChangeDate", "SSN"})
                        .contains(column);
        // These four also start unticked and have no preset, so neither a click nor a tax type
        // button can tick them.
        f.enabled = !QStringList({"StreetNumber", "StreetName", "StreetSuffix", "AptLot"}).contains(column);
        // A hidden field still gets its check box on the window, unticked, because the lookups by
        // box name expect one for each entry.
        f.visible = column != QStringLiteral("ChangeDate") && column != QStringLiteral("SSN");
        all.push_back(f);
    }
    // The seven amount triples, discount first; the box captions keep the
    // window's own wording ("Discounty"), the titles do not.
    struct Tax {
        // The name goes into the titles and the caption onto the boxes. The two Twp/Boro/City per
        // capita taxes share a caption, and only the "2" in the name tells their titles apart.
        const char *column, *name, *caption;
        int left, top;
        Preset preset;
    };
    const Tax taxes[] = {
        {"CPerCapita", "County Per Capita", "County Per Capita", 5160, 2160, Preset::CountyMunicipal},
        {"TPerCapita", "Twp/Boro/City Per Capita", "Twp/Boro/City Per Capita", 5160, 3360, Preset::CountyMunicipal},
        {"TPerCapita2", "Twp/Boro/City Per Capita 2", "Twp/Boro/City Per Capita", 8400, 3360, Preset::CountyMunicipal},
        {"SPerCapita", "School Per Capita", "School Per Capita", 5160, 4560, Preset::School},
        {"COccupation", "County Occupation", "County Occupation", 8400, 2160, Preset::CountyMunicipal},
        {"TOccupation", "Twp/Boro/City Occupation", "Twp/Boro/City Occupation", 11640, 3360, Preset::CountyMunicipal},
        {"SOccupation", "School Occupation", "School Occupation", 8400, 4560, Preset::School},
    };
    for (const Tax& t : taxes) {
        // The T columns are the Twp/Boro/City taxes, the ones whose discount caption has the odd
        // wording.
        const bool municipal = QByteArray(t.column).startsWith('T');
        const QString discountCaption = (municipal ? QStringLiteral("Discounty ") : QStringLiteral("Discount ")) + QLatin1String(t.caption);
        const QString captions[3] = {discountCaption, QLatin1String(t.caption), QStringLiteral("Penalty ") + QLatin1String(t.caption)};
        const QString titles[3] = {QStringLiteral("Discount ") + QLatin1String(t.name), QLatin1String(t.name),
                                   QStringLiteral("Penalty ") + QLatin1String(t.name)};
        const char* prefix[3] = {"D", "", "P"};
        // On the window the face box comes first, in the files the discount does. For CPerCapita
        // at 2160 the face stands at 2160, the discount at 2520 and the penalty at 2880.
        const int tops[3] = {t.top + 360, t.top, t.top + 720};
        for (int p = 0; p < 3; ++p) {
            // Value::Number, not Money: the text files get a plain decimal here, and only the
            // workbook shows the amount as "$0.00".
            Field f{QStringLiteral("chk") + QLatin1String(prefix[p]) + QLatin1String(t.column), captions[p], titles[p],
                    QLatin1String(prefix[p]) + QLatin1String(t.column), Value::Number, Cell::Amount, QStringLiteral("$0.00")};
            f.titleAsText = true;
            // The window knows the tax boxes by this width when it colours them. No plain field
            // above is 12 wide; one that became so would be coloured too.
            f.width = 12;
            f.fixed = Fixed::Number;
            f.left = t.left;
            f.top = tops[p];
            f.boxWidth = 3015;
            f.preset = t.preset;
            all.push_back(f);
        }
    }
    return all;
}

} // namespace

// The references stay valid until the program ends, so callers may keep them. A kind other than
// RealEstate gets the per capita table.
const std::vector<Field>& fields(TaxKind kind)
{
    static const std::vector<Field> re = realEstate();
    static const std::vector<Field> pc = perCapita();
    return kind == TaxKind::RealEstate ? re : pc;
}

} // namespace files::exportdata
