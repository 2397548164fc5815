/*
 * Holds a query's rows in memory for a view: setRows swaps in a whole new set, and the view then
 * asks for counts, captions and cells, each valid cell being answered by the function given at
 * construction.
 */
#pragma once
// The rows of a query as a grid shows them: the captions of its columns, and
// one function that gives what a cell shows for a role.

#include "db/Db.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

namespace taxforms {

class RowsModel : public QAbstractTableModel {
public:
    using Cell = std::function<QVariant(const db::Row& row, int column, int role)>;

    RowsModel(QStringList captions, Cell cell, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_captions(std::move(captions)), m_cell(std::move(cell))
    {
    }

    void setRows(std::vector<db::Row> rows)
    {
        // The swap stands between begin and end so that attached views drop their indexes into the
        // old rows.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // The index is unchecked, so r must lie in 0 to rowCount() - 1; the reference holds only until
    // the next setRows.
    const db::Row& row(int r) const { return m_rows[size_t(r)]; }

    // A valid parent is a cell, and cells of a flat table have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_captions.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Roles are passed on unfiltered, so the function must return an empty QVariant for those
        // it does not handle.
        return index.isValid() ? m_cell(m_rows[size_t(index.row())], index.column(), role) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_captions.value(section);
        // Row headers fall to Qt's default, which numbers them from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList m_captions;
    Cell m_cell;
    std::vector<db::Row> m_rows;
};

} // namespace taxforms
