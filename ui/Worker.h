#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// Work that would hold the window too long (reading a film's sound) runs on a
// thread of its own. What it finds comes back to the window's thread as
// functions posted there; stopping the work sets its cancel flag, waits for
// the thread, and drops whatever it posted and has not run yet, so that the
// page is left as it was.

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace vorin {

class Worker : public QObject {
    Q_OBJECT
public:
    explicit Worker(QObject* parent);
    ~Worker() override;

    // Runs `fn` on the window's thread later, unless the work is stopped first.
    using Post = std::function<void(std::function<void()> fn)>;
    using Work = std::function<void(const std::atomic<bool>& cancel, const Post& post)>;

    // Starts `work` on a new thread, after the thread of the work before has
    // ended (a work that posted its last result is ending).
    void run(Work work);
    // Sets the cancel flag and waits for the thread.
    void stop();

private:
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::uint64_t generation_ = 0;  // of the work whose posts still count
};

}  // namespace vorin
