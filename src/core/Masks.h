#pragma once
// The masks printed numbers are written with (see core/Format.h). A page or
// file that needs another printed form adds its mask here, with a line in the
// mask table test, rather than formatting numbers by hand.

#include <array>

namespace mask {

inline constexpr char Dollars[] = "$###,###,##0.00";           // summary amounts
inline constexpr char Count[] = "###,##0";                       // counts and whole amounts
inline constexpr char Amount12[] = "#,###,###.00";               // distribution amounts; zero prints ".00"
inline constexpr char PageNumber[] = "###0";                     // page numbers and small counts
inline constexpr char Dollars13[] = "$#,###,##0.00";             // adjustment report amounts
inline constexpr char Amount14[] = "###,###,###.00";             // receipts-for-deposit amounts
inline constexpr char ReceiptDollars[] = "$#,###,###.00";        // receipt amounts
inline constexpr char Amount10[] = "###,###.00";                 // per capita deposit amounts
inline constexpr char Amount13[] = "##,###,###.00";              // distribution totals
inline constexpr char BillNumber[] = "#####0";                   // bill numbers: six characters, right-aligned
inline constexpr char CountInParens[] = "(###,##0)";             // summary counts
inline constexpr char TwoDigits[] = "00";                        // two-digit codes
inline constexpr char Millage[] = "###.#####";                   // millages on receipts
inline constexpr char PlainAmount9[] = "######.00";              // left-for-collection file amounts
inline constexpr char Count15[] = "###,###,###,##0";             // receipt and refund counts
inline constexpr char PlainAmount7[] = "####.00";                // per capita receipt amounts
inline constexpr char Number2[] = "##";                          // adjustment report numbers
inline constexpr char SixDigits[] = "000000";                    // control numbers padded to six
inline constexpr char RefundDollars[] = "$###,###,###.00";       // refund and certification table amounts
inline constexpr char Number7[] = "######0";                     // left-for-collection file numbers
inline constexpr char Fourteen[] = "########000000";             // left-for-collection file keys
inline constexpr char EightDigits[] = "00000000";                // control numbers the system creates
inline constexpr char QuestionDollars[] = "$##,###,##0.00";      // differences in the payment tolerance questions
inline constexpr char ToleranceDollars[] = "$##.00";             // the tolerance in the payment refusal
inline constexpr char BillAmount[] = "#########.00";             // tax bill amounts; zero prints ".00"
inline constexpr char BillTotal[] = "$#########.00";             // tax bill totals; zero prints "$.00"
inline constexpr char Assessed[] = "########0";                  // assessed values on real-estate bills
inline constexpr char BillRate[] = ".########";                  // millage over 1,000 on real-estate bills
inline constexpr char SettingAmount[] = "###.00";                // tolerance and certification fee in the millage window
inline constexpr char NoticeDollars[] = "$#,###,###,##0.00";     // reminder notice amounts
inline constexpr char Fee[] = "###,##0.00";                      // the certification fee proposed
inline constexpr char FieldDollars[] = "$###,##0.00";            // certification amounts, typed and printed
inline constexpr char Act169Dollars[] = "$###,###,###,##0.00";   // Act 169 report amounts
inline constexpr char Act169Deduction[] = "-$###,###,###,##0.00"; // Act 169 deduction lines: a literal minus first
inline constexpr char ExportAmount[] = "#########0.00";          // tax data export amounts
inline constexpr char Percent2[] = "#,##0.00%";                  // Act 1 statistics percentages: 0.125 prints "12.50%"
inline constexpr char Whole11[] = "###,###,###";                 // per capita occupation values; zero prints nothing

// FormatRate: discount and penalty percentages on per capita bills.
inline constexpr char Rate[] = "#0.##%";

inline constexpr std::array<const char*, 37> all = {
    Dollars, Count, Amount12, PageNumber, Dollars13, Amount14, ReceiptDollars, Amount10,
    Amount13, BillNumber, CountInParens, TwoDigits, Millage, PlainAmount9, Count15,
    PlainAmount7, Number2, SixDigits, RefundDollars, Number7, Fourteen, EightDigits,
    QuestionDollars, ToleranceDollars, SettingAmount, BillAmount, BillTotal, Assessed, BillRate,
    NoticeDollars, Fee, FieldDollars, ExportAmount, Percent2, Whole11, Act169Dollars, Act169Deduction,
};

} // namespace mask
