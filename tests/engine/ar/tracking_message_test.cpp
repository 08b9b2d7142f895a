// The messages between the page and its tracking Worker: what goes in comes out, and a
// message that is cut short, padded, or of another kind is refused, never read past.

#include "engine/ar/tracking_message.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

TEST(TrackingMessageTest, RequestCarriesThePictureWithoutItsRowPadding) {
  // 3x2 RGBA with 4 bytes of padding after each row.
  constexpr int kWidth = 3, kHeight = 2, kStride = kWidth * 4 + 4;
  // Stride is 16, so the buffer holds 32 bytes running from 1 to 31 * 7 + 1 = 218. No two are
  // equal and none is 0, so a shifted row or a copied padding byte can't pass for the right one.
  std::vector<std::uint8_t> pixels(kStride * kHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
  const engine::CameraFrame frame{kWidth, kHeight, engine::PixelFormat::Rgba8, pixels.data(), kStride};
  const engine::CameraIntrinsics lens{500.0f, 501.0f, 1.5f, 1.0f};

  std::vector<std::uint8_t> message(3, 0xee);  // storage reused, old bytes gone
  engine::EncodeTrackRequest(frame, lens, 12.25, message);
  const auto request = engine::DecodeTrackRequest(message);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->frame.width, kWidth);
  EXPECT_EQ(request->frame.height, kHeight);
  EXPECT_EQ(request->frame.format, engine::PixelFormat::Rgba8);
  // The rows arrive packed: 12 bytes each instead of the sender's 16. That is why the loop below
  // finds row 1 at byte 12 of the decoded picture but at byte 16 of the source.
  EXPECT_EQ(request->frame.stride, std::size_t{kWidth * 4});
  EXPECT_EQ(request->seconds, 12.25);
  EXPECT_EQ(request->intrinsics.fy, 501.0f);
  EXPECT_EQ(request->intrinsics.cx, 1.5f);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth * 4; ++x) {
      EXPECT_EQ(request->frame.pixels[y * kWidth * 4 + x], pixels[y * kStride + x]) << x << "," << y;
    }
  }
}

TEST(TrackingMessageTest, MalformedRequestsAreRefused) {
  std::vector<std::uint8_t> grey(4 * 3, 9);
  std::vector<std::uint8_t> good;
  engine::EncodeTrackRequest({4, 3, engine::PixelFormat::Gray8, grey.data(), 4}, {1, 1, 2, 1.5f}, 0.0, good);
  ASSERT_TRUE(engine::DecodeTrackRequest(good));

  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
  auto padded = good;
  padded.push_back(0);
  auto wrongTag = good;
  // Flipping one bit leaves the length and every other field valid, so only the tag can cause the
  // refusal.
  wrongTag[0] ^= 1;
  // The header's fields, as laid out: tag, width, height, format (32-bit each).
  auto huge = good;
  // 2^20 by 2^20 grey pixels need 2^40 bytes. In 32-bit arithmetic that product wraps to 0, so a
  // size check done in that width could let the message through.
  const std::int32_t side = 1 << 20;
  std::memcpy(huge.data() + 4, &side, 4);
  std::memcpy(huge.data() + 8, &side, 4);
  auto badFormat = good;
  const std::int32_t format = 99;
  std::memcpy(badFormat.data() + 12, &format, 4);
  std::vector<std::uint8_t> empty;
  // A default frame can be encoded, but the result must not decode into a request.
  engine::EncodeTrackRequest({}, {}, 0.0, empty);

  for (const auto& [name, message] : std::vector<std::pair<const char*, std::vector<std::uint8_t>>>{
           {"cut short", cut}, {"padded", padded}, {"another tag", wrongTag}, {"huge", huge},
           {"unknown format", badFormat}, {"no picture", empty}, {"nothing", {}}}) {
    EXPECT_FALSE(engine::DecodeTrackRequest(message)) << name;
  }
  // A reply is not a request, nor the other way round.
  EXPECT_FALSE(engine::DecodeTrackRequest(engine::EncodeTrackReply({})));
  // `good` decoded as a request above, so it is refused here for its kind and not for any damage.
  EXPECT_FALSE(engine::DecodeTrackReply(good));
}

TEST(TrackingMessageTest, ReplyCarriesTheResultOrTheProblem) {
  engine::TrackReply reply;
  reply.result.found = true;
  reply.result.changed = true;
  reply.result.seen = false;
  reply.result.work = engine::TrackResult::Work::Detection;
  reply.result.inliers = 37;
  reply.result.pose.position = engine::Vec3(0.1f, -0.2f, 0.3f);
  // Four squares of 0.25 add up to 1, so this is a unit rotation, and the one negative part shows
  // up a lost sign or a changed order.
  reply.result.pose.rotation = engine::Quat(0.5f, 0.5f, -0.5f, 0.5f);
  const auto back = engine::DecodeTrackReply(engine::EncodeTrackReply(reply));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->problem.empty());
  EXPECT_TRUE(back->result.found);
  EXPECT_TRUE(back->result.changed);
  EXPECT_FALSE(back->result.seen);
  EXPECT_EQ(back->result.work, engine::TrackResult::Work::Detection);
  EXPECT_EQ(back->result.inliers, 37);
  EXPECT_EQ(back->result.pose.position, reply.result.pose.position);
  EXPECT_EQ(back->result.pose.rotation, reply.result.pose.rotation);

  engine::TrackReply failed;
  // In UTF-8 the last letter takes two bytes, so a length counted in letters would lose the end of
  // the text.
  failed.problem = "sin memoria: ñ";
  auto message = engine::EncodeTrackReply(failed);
  const auto failedBack = engine::DecodeTrackReply(message);
  ASSERT_TRUE(failedBack);
  EXPECT_EQ(failedBack->problem, failed.problem);
  EXPECT_FALSE(engine::DecodeTrackReply(std::span(message).first(message.size() - 1)));
}

}  // namespace
