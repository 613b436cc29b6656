// The engine's one random source. Seeded once at start-up; a test gives a fixed seed and gets
// the same sequence every run.
#pragma once

#include <cstdint>
#include <random>

namespace plat {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void seed(uint64_t s) = 0;
  // A whole number 0 <= r < n; 0 when n <= 0.
  virtual int32_t below(int32_t n) = 0;
  // A real number 0 <= r < 1.
  virtual double unit() = 0;
};

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint64_t s = 0) : gen_(s) {}
  void seed(uint64_t s) override { gen_.seed(s); }
  int32_t below(int32_t n) override;
  double unit() override;

 private:
  std::mt19937_64 gen_;
};

}  // namespace plat
