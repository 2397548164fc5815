#pragma once
// The rows of a query as a grid shows them: the captions of its columns, and
// one function that gives what a cell shows for a role. The texts are made as
// the rows come in, within the action that reads them: a stored amount the
// program cannot hold (MoneyOverflow) stops that action, rather than a paint
// of the grid, which would meet it again at every repaint.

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

    // Throws what the cell function throws; the grid is then left empty.
    void setRows(std::vector<db::Row> rows)
    {
        std::vector<QVariant> texts;
        try {
            texts.reserve(rows.size() * size_t(m_captions.size()));
            for (const db::Row& r : rows)
                for (int c = 0; c < m_captions.size(); ++c)
                    texts.push_back(m_cell(r, c, Qt::DisplayRole));
        } catch (...) {
            rows.clear();
            texts.clear();
            setShown(std::move(rows), std::move(texts));
            throw;
        }
        setShown(std::move(rows), std::move(texts));
    }
    const db::Row& row(int r) const { return m_rows[size_t(r)]; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_captions.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return m_texts[size_t(index.row()) * size_t(m_captions.size()) + size_t(index.column())];
        return m_cell(m_rows[size_t(index.row())], index.column(), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_captions.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    void setShown(std::vector<db::Row> rows, std::vector<QVariant> texts)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_texts = std::move(texts);
        endResetModel();
    }

    QStringList m_captions;
    Cell m_cell;
    std::vector<db::Row> m_rows;
    std::vector<QVariant> m_texts;   // DisplayRole, row by row
};

} // namespace taxforms
