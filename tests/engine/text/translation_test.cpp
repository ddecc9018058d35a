// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/translation.hpp"

#include <gtest/gtest.h>

#include "mo_bytes.hpp"

namespace {

struct Translation : testing::Test {
    ~Translation() override { engine::use_catalog(std::nullopt); }
};

TEST_F(Translation, ShowsTheCatalogsTextOrTheSource) {
    EXPECT_EQ(engine::tr("Banho"), "Banho");
    EXPECT_EQ(engine::tr_n("uma flor", "flores", 0), "uma flor") << "Portuguese: zero takes the singular";
    EXPECT_EQ(engine::tr_n("uma flor", "flores", 2), "flores");

    engine::use_catalog(engine::MoCatalog::parse(
        mo_bytes({{"", MO_HEADER_EN},
                  {"Banho", "Bath"},
                  {std::string("uma flor\0flores", 15), std::string("a flower\0flowers", 16)}})));
    EXPECT_EQ(engine::tr("Banho"), "Bath");
    EXPECT_EQ(engine::tr("Cozinha"), "Cozinha") << "a text the catalog lacks is shown as written";
    EXPECT_EQ(engine::tr_n("uma flor", "flores", 0), "flowers");
    EXPECT_EQ(engine::tr_n("uma flor", "flores", 1), "a flower");

    engine::use_catalog(std::nullopt);
    EXPECT_EQ(engine::tr("Banho"), "Banho") << "the source again, at once";
}

TEST_F(Translation, CatalogsLieWhereGettextPutsThem) {
    EXPECT_EQ(engine::catalog_path("/usr/share/locale", "es", "casa-da-zuli"),
              std::filesystem::path("/usr/share/locale/es/LC_MESSAGES/casa-da-zuli.mo"));
}

}  // namespace
