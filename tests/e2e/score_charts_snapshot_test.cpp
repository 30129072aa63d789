// The demo pupil's performance chart on its Distinction page and the certificate that page opens, as the
// program draws them at 1280x800, compared with the references kept beside this test.

#include <gtest/gtest.h>

#include "runtime/display/container.h"
#include "runtime/display/text_field.h"
#include "tests/e2e/app_driver.h"
#include "tests/e2e/demo_school_fixture.h"
#include "tests/e2e/reference_picture.h"

namespace {

class score_charts_snapshot : public demo_school_fixture {
 protected:
  void SetUp() override { serve({"0_1"}); }
};

TEST_F(score_charts_snapshot, APerformancePageAndItsCertificateLookAsTheirReferences) {
  e2e::app_driver driver(settings);
  sign_in_to_bookshelf(driver);
  driver.tap("score_var");
  driver.wait(0.5);
  driver.tap("btn_performance_chart");
  ASSERT_TRUE(driver.until("score_info_var.0_1", 15));
  driver.wait(1);
  driver.tap("top_art_layer.1");
  driver.wait(0.5);
  ASSERT_TRUE(driver.find("score_info_var.1_1.Distinction"));
  e2e::expect_like_reference(driver, "charts_performance_page_1280x800.png",
                             storage / "performance_page.png");

  driver.tap("score_info_var.1_1.Distinction");
  driver.wait(0.5);
  auto certificate = std::dynamic_pointer_cast<rt::Container>(driver.find("certificate_var"));
  ASSERT_TRUE(certificate);
  auto date = std::dynamic_pointer_cast<rt::TextField>(certificate->find_by_name("date_var"));
  ASSERT_TRUE(date);
  // The day's date changes every day; the reference shows a fixed one.
  date->set_text("Date: 1 January 2027");
  driver.wait(0.1);
  e2e::expect_like_reference(driver, "charts_certificate_1280x800.png", storage / "certificate.png");
  driver.tap("certificate_var");
  driver.wait(0.1);
  EXPECT_FALSE(driver.find("certificate_var"));
}

}  // namespace
