#pragma once
// The owner and parcel boxes of a real-estate bill window, filled from the
// rows that hold a bill.

#include "db/Db.h"

#include <QComboBox>
#include <QLineEdit>
#include <tuple>

namespace taxforms {

// The owner's name and address boxes of a real-estate bill window, filled
// from a bill version or an address change with the blanks that pad the
// stored texts trimmed.
struct OwnerBoxes {
    QLineEdit *name, *coOwner, *addr1, *addr2, *city;
    QComboBox* state;
    QLineEdit *zipCode, *zipCode2;
};
inline void fillOwner(const OwnerBoxes& b, const db::Row& r)
{
    b.name->setText(r.text("Name").trimmed());
    b.coOwner->setText(r.text("CoOwner").trimmed());
    b.addr1->setText(r.text("Addr1").trimmed());
    b.addr2->setText(r.text("Addr2").trimmed());
    b.city->setText(r.text("City").trimmed());
    b.state->setEditText(r.text("State").trimmed());
    b.zipCode->setText(r.text("ZipCode").trimmed());
    b.zipCode2->setText(r.text("ZipCode2").trimmed());
}

// The boxes as a tuple, to be tied to a window's named controls.
inline auto tied(const OwnerBoxes& b) { return std::tuple(b.name, b.coOwner, b.addr1, b.addr2, b.city, b.state, b.zipCode, b.zipCode2); }

// The parcel's description boxes, filled the same way.
struct PropertyBoxes {
    QLineEdit *map, *desc1, *desc2, *desc3, *deedBook, *deedPage;
    QComboBox* landUse;
    QLineEdit* acreage;
};
inline void fillProperty(const PropertyBoxes& b, const db::Row& r)
{
    b.map->setText(r.text("Map").trimmed());
    b.desc1->setText(r.text("Desc1").trimmed());
    b.desc2->setText(r.text("Desc2").trimmed());
    b.desc3->setText(r.text("Desc3").trimmed());
    b.deedBook->setText(r.text("DeedBook").trimmed());
    b.deedPage->setText(r.text("DeedPage").trimmed());
    b.landUse->setEditText(r.text("LandUse").trimmed());
    b.acreage->setText(r.text("Acreage").trimmed());
}

inline auto tied(const PropertyBoxes& b)
{
    return std::tuple(b.map, b.desc1, b.desc2, b.desc3, b.deedBook, b.deedPage, b.landUse, b.acreage);
}

} // namespace taxforms
