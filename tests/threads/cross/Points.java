package geometry;

public class Points implements Comparable {
  private int count;

  public int compareTo(Object other) {
    if (other == null) {
      return 1;
    }
    return 0;
  }
}
