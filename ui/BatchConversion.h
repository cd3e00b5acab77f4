#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert page's conversion of many files at once: the batch panel's
// choices read, the batch (batch/Batch.h) run on a thread of its own, and
// what becomes of each file shown as it is known. A cancel lets the file at
// work finish or be given up before its save, never half written.

#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

#include "batch/Batch.h"
#include "ui/BatchPanel.h"

namespace vorin {

class PageHost;
class Worker;

class BatchConversion : public QObject {
    Q_OBJECT
public:
    // The panel is made on `page`, hidden; the page places it.
    BatchConversion(PageHost& host, QWidget* page);
    ~BatchConversion() override;
    BatchConversion(const BatchConversion&) = delete;
    BatchConversion& operator=(const BatchConversion&) = delete;

    BatchPanel* panel;

    // Shows the panel with `paths` listed (a folder stands for its subtitle files).
    void open(const QStringList& paths);
    // What became of each file of the last run, in the list's order.
    const std::vector<BatchResult>& results() const { return results_; }

private:
    void chooseFiles();
    void chooseSourceFolder();
    void chooseOutputFolder();
    void confirm();
    void cancel();
    void start();
    void close();
    void fileStarted(std::size_t index);
    void fileDone(std::size_t index, const BatchResult& result);
    void finished();
    void warn(const QString& text, QWidget* focus);

    PageHost& host_;
    Worker* worker_;
    std::shared_ptr<std::atomic<bool>> stop_;
    QStringList running_;  // the files of the run at work
    std::vector<BatchResult> results_;
};

}  // namespace vorin
