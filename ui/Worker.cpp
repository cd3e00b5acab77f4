// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Worker.h"

#include <QMetaObject>
#include <QPointer>

namespace vorin {

Worker::Worker(QObject* parent) : QObject(parent) {}

Worker::~Worker() { stop(); }

void Worker::run(Work work) {
    if (thread_.joinable()) thread_.join();
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const std::uint64_t generation = ++generation_;
    // The posted functions run on this object's thread, and not at all once
    // the object is gone or the work was stopped or followed by another.
    Post post = [this, generation](std::function<void()> fn) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, fn = std::move(fn)] {
                if (generation == generation_) fn();
            },
            Qt::QueuedConnection);
    };
    thread_ = std::thread([cancel = cancel_, work = std::move(work), post = std::move(post)] { work(*cancel, post); });
}

void Worker::stop() {
    ++generation_;
    if (cancel_) cancel_->store(true);
    if (thread_.joinable()) thread_.join();
}

}  // namespace vorin
