<path d="M 11 21 L 21 21 L 20 27 L 12 27 Z" fill="#ffffff"/><path d="M 16 29 L 16 35 M 14 31 L 18 31" stroke="#ffcf3f" stroke-width="1.2"/>
