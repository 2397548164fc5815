/*
 * Pins the text that describes how a bill was paid, down to its blanks and line breaks. The tests
 * seed bills and receipts and compare the result of BuildREPaymentInfo or BuildPCPaymentInfo,
 * whole or in fragments, mostly with paragraphs built by para(). The flags on the bill decide
 * which bodies are reported; the receipts supply payor, numbers, date and amount; the closing
 * total adds up the paragraphs printed. A voided receipt adds to neither the text nor the total.
 */
#include "support/PayFixture.h"
#include "taxbill/PaymentInfo.h"

using namespace taxbill;

namespace {

// The break is line feed and then carriage return, the reverse of the usual CR LF; expected texts
// must be built with it or they will not match.
const QString B = "\n\r";
const QString I = "          ";

// Builds the paragraph expected for one payment. checkLabel is a parameter because the per capita
// school paragraph has no blank after the colon.
QString para(const QString& sentence, const QString& payor, const QString& recnum, const QString& check, const QString& date,
             const QString& amount, const QString& checkLabel = " - Check #: ")
{
    return sentence + B + I + "Paid By: " + payor + B + I + "Receipt #: " + recnum + checkLabel + check + B + I + "Date Credited: " + date
           + " - Amount Paid: " + amount + B + B;
}

class PaymentInfoTest : public PayDb {
protected:
    // Reads both rows again on each call, so a test can change the database and compare a second
    // time.
    QString info() { return BuildREPaymentInfo(master(), row("SELECT * FROM tbl_Twpboro")); }
    void flags(const PayDb::Values& v) { update("TCMaster", v, "1 = 1"); }
};

TEST_F(PaymentInfoTest, NothingToReportAndExoneration)
{
    bill();
    // With no pay flag set the text is empty, without even a total. One flag brings the total,
    // where zero prints as $.00 with no digit before the point.
    EXPECT_EQ(info(), "");
    flags({{"CPayFlag", "X"}});
    EXPECT_EQ(info(), "The COUNTY portion of this bill has been exonerated." + B + B + "TOTAL PAID: $.00");
}

TEST_F(PaymentInfoTest, OneReceiptForEveryBodyWithASpecialTax)
{
    bill({{"CPayFlag", "D"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}});
    receipt("202404100001", {{"CPayFlag", "D"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}, {"County", 100}, {"DCounty", -2}, {"C1Face", 10},
                             {"DC1Face", -0.2}, {"Twp", 50}, {"DTwp", -1}, {"S1Face", 20}, {"DS1Face", -0.4}, {"School", 400}, {"DSchool", -8}});
    const QString p = " portion of this bill has been paid in full at DISCOUNT.";
    // C1Face is part of the county's amount: 100 - 2 + 10 - 0.20 = 107.80. The municipality's
    // S1Face instead gets a paragraph of its own, 20 - 0.40 = 19.60, under the name of the special
    // tax.
    const QString expected = para("The COUNTY" + p, "DOE JOHN", "202404100001", "1001", "04/10/2024", "$107.80")
                             + para("The TOWNSHIP" + p, "DOE JOHN", "202404100001", "1001", "04/10/2024", "$49.00")
                             + para("The Fire Protection" + p, "DOE JOHN", "202404100001", "1001", "04/10/2024", "$19.60")
                             + para("The SCHOOL" + p, "DOE JOHN", "202404100001", "1001", "04/10/2024", "$392.00")
                             + "TOTAL PAID: $568.40";
    EXPECT_EQ(info(), expected);
}

TEST_F(PaymentInfoTest, SettlingReceiptIsTheLastLiveOneCarryingTheBody)
{
    bill({{"CPayFlag", "F"}, {"TPayFlag", "P"}});
    receipt("202404100001", {{"CPayFlag", "F"}, {"County", 115}, {"Payor", "FIRST"}});
    // This receipt carries the township flag too, but the void removes it: the paragraph shows the
    // later receipt's 50 + 5, and the total is 115 + 55 = 170 without the voided 70.
    receipt("202404110001", {{"TPayFlag", "F"}, {"Twp", 70}, {"Payor", "VOIDED"}});
    voidReceipt("202404110001");
    receipt("202407150001", {{"TPayFlag", "P"}, {"Twp", 50}, {"PTwp", 5}, {"Payor", "SECOND"}, {"RDate", "2024-07-15"}});
    const QString text = info();
    EXPECT_TRUE(text.startsWith(para("The COUNTY portion of this bill has been paid in full at FACE.", "FIRST", "202404100001", "1001",
                                     "04/10/2024", "$115.00")));
    EXPECT_TRUE(text.contains(para("The TOWNSHIP portion of this bill has been paid in full at PENALTY.", "SECOND", "202407150001",
                                   "1001", "07/15/2024", "$55.00")));
    EXPECT_FALSE(text.contains("VOIDED"));
    EXPECT_TRUE(text.endsWith("TOTAL PAID: $170.00"));
}

TEST_F(PaymentInfoTest, AMunicipalityPaidInPartsListsEveryPart)
{
    // District 39: the township part on one receipt, the street light on a later one.
    db::insert("Spectax", {{"District", "21"}, {"Ward", "0"}, {"TaxKey", "2"}, {"Desc1", "SPECIAL TWO"}});
    db::insert("Spectax", {{"District", "21"}, {"Ward", "0"}, {"TaxKey", "3"}, {"Desc1", "STREET LIGHT"}});
    // The bill's township flag is P, yet the earlier parts read DISCOUNT: each part takes its
    // period, payor and date from the receipt that paid it.
    bill({{"CPayFlag", "D"}, {"TPayFlag", "P"}, {"S3Face", 7}});
    receipt("202404100001", {{"CPayFlag", "D"}, {"TPayFlag", "D"}, {"County", 100}, {"DCounty", -2}, {"Twp", 50}, {"DTwp", -1},
                             {"S1Face", 20}, {"DS1Face", -0.4}});
    receipt("202407150001", {{"TPayFlag", "P"}, {"S3Face", 7}, {"PS3Face", 0.7}, {"Payor", "SECOND"}, {"RDate", "2024-07-15"}});
    auto first = [](const QString& name, const QString& amount) {
        return para("The " + name + " portion of this bill has been paid in full at DISCOUNT.", "DOE JOHN", "202404100001", "1001",
                    "04/10/2024", amount);
    };
    const QString expected = first("COUNTY", "$98.00") + first("TOWNSHIP", "$49.00") + first("Fire Protection", "$19.60")
                             + para("The Street Light portion of this bill has been paid in full at PENALTY.", "SECOND", "202407150001",
                                    "1001", "07/15/2024", "$7.70")
                             + "TOTAL PAID: $174.30";
    EXPECT_EQ(info(), expected);

    // A live receipt that paid a column the settling receipt paid again is not a part of it.
    db::exec("UPDATE TCReceipt SET Twp = 50, DTwp = 0 WHERE Recnum = '202407150001'");
    EXPECT_FALSE(info().contains("202404100001 - Check #: 1001" + B + I + "Date Credited: 04/10/2024 - Amount Paid: $49.00"));
    // Twp is now on both receipts, so the earlier one drops out of the municipality's parts
    // altogether, its S1Face included, while it still settles the county: 98 + 50 + 7.70 = 155.70.
    EXPECT_TRUE(info().endsWith("TOTAL PAID: $155.70"));
}

TEST_F(PaymentInfoTest, InstallmentParagraphs)
{
    bill({{"CPayFlag", "I"}, {"TPayFlag", "I"}, {"SPayFlag", "I"}});
    receipt("202404100001", {{"CPayFlag", "I"}, {"TPayFlag", "I"}, {"Pay1Flag", "F"}, {"Payment1", 40}});
    // One receipt can settle two installments and then yields two paragraphs. The penalty part is
    // added to the amount: 40 + 4 = 44.
    receipt("202407100001", {{"CPayFlag", "I"}, {"TPayFlag", "I"}, {"Pay2Flag", "F"}, {"Pay3Flag", "P"}, {"Payment2", 40}, {"Payment3", 40},
                             {"PenPayment3", 4}, {"RDate", "2024-07-10"}});
    receipt("202409100001", {{"SPayFlag", "I"}, {"LatePay1Flag", "P"}, {"LatePayment1", 200}, {"LatePenPayment1", 20}, {"RDate", "2024-09-10"}});
    const QString expected = para("The TOWNSHIP PAYMENT #1 portion of this bill has been paid at FACE.", "DOE JOHN", "202404100001", "1001", "04/10/2024", "$40.00")
                             + para("The TOWNSHIP PAYMENT #2 portion of this bill has been paid at FACE.", "DOE JOHN", "202407100001", "1001", "07/10/2024", "$40.00")
                             + para("The TOWNSHIP PAYMENT #3 portion of this bill has been paid at PENALTY.", "DOE JOHN", "202407100001", "1001", "07/10/2024", "$44.00")
                             + para("The SCHOOL PAYMENT #1 portion of this bill has been paid at PENALTY.", "DOE JOHN", "202409100001", "1001", "09/10/2024", "$220.00")
                             + "TOTAL PAID: $344.00";
    EXPECT_EQ(info(), expected);
}

TEST_F(PaymentInfoTest, CountyByInstallmentsAloneIsReported)
{
    // The county pays by installments while the municipality is blank: its receipts are still read.
    bill({{"CPayFlag", "I"}});
    receipt("202404100001", {{"CPayFlag", "I"}, {"Pay1Flag", "F"}, {"Payment1", 30}});
    EXPECT_EQ(info(), para("The COUNTY PAYMENT #1 portion of this bill has been paid at FACE.", "DOE JOHN", "202404100001", "1001", "04/10/2024", "$30.00")
                          + "TOTAL PAID: $30.00");
}

TEST_F(PaymentInfoTest, MunicipalWordSpecialsWithoutNamesAndAFlagWithoutReceipt)
{
    db::exec("UPDATE tbl_Twpboro SET BTFlag = 'Z'");
    bill({{"TPayFlag", "F"}, {"CPayFlag", "F"}});
    // The Null payor, the municipal word for a BTFlag of Z and the name of an S4Face without a
    // description each print as nothing, which leaves two blanks in a row in the sentences below.
    receipt("202404100001", {{"TPayFlag", "F"}, {"Twp", 0.5}, {"S4Face", 3}, {"Payor", QVariant()}});
    const QString text = info();
    EXPECT_TRUE(text.startsWith("The  portion of this bill has been paid in full at FACE." + B + I + "Paid By: " + B));
    EXPECT_TRUE(text.contains("Amount Paid: $.50"));
    EXPECT_TRUE(text.contains("The  portion of this bill has been paid in full at FACE." + B + I + "Paid By: " + B + I + "Receipt #: 202404100001 - Check #: 1001" + B
                              + I + "Date Credited: 04/10/2024 - Amount Paid: $3.00"));
    // The county flag without a receipt carrying it writes nothing and does not fail.
    EXPECT_FALSE(text.contains("COUNTY"));
    EXPECT_TRUE(text.endsWith("TOTAL PAID: $3.50"));
}

TEST_F(PaymentInfoTest, PerCapitaHistory)
{
    db::insert("PCMaster", {{"Control", "00000077"}, {"BillNo", "   201"}, {"SCBillNo", "  7201"}, {"CPayFlag", "D"}, {"TPayFlag", "X"}, {"SPayFlag", "F"}});
    db::exec("INSERT INTO PCReceipt (Control, BillNo, SCBillNo, Recnum, Payor, Checknum, RDate, CPayFlag, TPayFlag, SPayFlag, "
             "CPerCapita, DCPerCapita, SPerCapita, SOccupation) VALUES ('00000077', '   201', '  7201', '202404100003', 'ROE ANN', '55', "
             "'2024-04-10', 'D', ' ', 'F', 5, -0.1, 5, 10)");
    const db::Row pc = row("SELECT * FROM PCMaster");
    const QString text = BuildPCPaymentInfo(pc, row("SELECT * FROM tbl_Twpboro"));
    // The county's amount is 5 - 0.10 = 4.90, and the school adds its two taxes, 5 + 10 = 15. The
    // exonerated township has no receipt lines and adds nothing to the 19.90.
    EXPECT_EQ(text, para("The COUNTY portion of this bill has been paid in full at DISCOUNT.", "ROE ANN", "202404100003", "55", "04/10/2024", "$4.90")
                        + "The TOWNSHIP portion of this bill has been exonerated." + B + B
                        + para("The SCHOOL portion of this bill has been paid in full at FACE.", "ROE ANN", "202404100003", "55", "04/10/2024",
                               "$15.00", " - Check #:")
                        + "TOTAL PAID: $19.90");
}

} // namespace
