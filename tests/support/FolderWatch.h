#pragma once
// What happened to the files of a folder (not its subfolders) while the watch
// lives, as the kernel tells it (inotify): a file made and removed again at
// once still shows, where comparing the folder before and after would not.

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace test {

class FolderWatch {
public:
    explicit FolderWatch(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                      IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_MODIFY),
                  0)
            << folder.toStdString();
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // "made NAME", "renamed into NAME", "renamed from NAME", "removed NAME",
    // "written NAME", in the order they came, since the last call.
    QStringList changes()
    {
        QStringList said;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return said;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = e->len ? QFile::decodeName(e->name) : QString();
                if (e->mask & IN_CREATE)
                    said << "made " + name;
                if (e->mask & IN_MOVED_TO)
                    said << "renamed into " + name;
                if (e->mask & IN_MOVED_FROM)
                    said << "renamed from " + name;
                if (e->mask & IN_DELETE)
                    said << "removed " + name;
                if (e->mask & IN_MODIFY)
                    said << "written " + name;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int m_fd;
};

} // namespace test
