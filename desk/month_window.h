// The companion's month timetable: the page of a month at the site, next and previous
// month, printing through the desktop's print dialog and saving as PDF.
#pragma once

#include <QWidget>

#include "desk/hour_clock.h"
#include "month/month_page.h"
#include "site/site.h"

class QLabel;

namespace desk {

// The page as it will be printed, scaled into the widget.
class MonthPageView : public QWidget {
  public:
    explicit MonthPageView(QWidget* parent = nullptr);
    void SetPage(const vancal::MonthPage* page);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const vancal::MonthPage* page_ = nullptr;
};

class MonthWindow : public QWidget {
  public:
    // Opens on the site's current month, today marked.
    MonthWindow(const vancal::Site& site, HourClock clock);

    // Another site or clock, from the settings: the same month, composed again.
    void SetSite(const vancal::Site& site, HourClock clock);
    void ShowMonth(const vancal::MonthRequest& month);
    void Step(int months);  // next (1) or previous (-1)
    const vancal::MonthRequest& CurrentMonth() const { return month_; }

  private:
    void Compose();
    void Print();
    void SavePdf();

    vancal::Site site_;
    HourClock clock_;
    vancal::MonthRequest month_{};
    vancal::MonthPage page_;
    MonthPageView* view_ = nullptr;
};

}  // namespace desk
